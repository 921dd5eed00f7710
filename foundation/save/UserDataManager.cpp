/*
 * Loads the player record when the manager is built and writes the whole record back on each save
 * or reset.
 */
#include "foundation/save/UserDataManager.h"

#include "foundation/save/JsonMgr.h"

namespace {
const char* const kFileName = "UserData";
}

UserDataManager::UserDataManager() : userData(LoadData()) { SaveData(); }

UserData UserDataManager::LoadData() {
    // Without a file the default record is used and JsonMgr isn't asked.
    if (!eng::SaveFileExists(JsonMgr::SavePath(kFileName))) return UserData{};
    return JsonMgr::Instance().LoadData<UserData>(kFileName, JsonType::Mapper);
}

void UserDataManager::SaveData() { JsonMgr::Instance().SaveData(userData, kFileName, JsonType::Mapper); }

void UserDataManager::InitData() {
    userData = UserData{};
    SaveData();
}
