#include "foundation/save/UserDataManager.h"

#include <system_error>

#include "foundation/save/JsonMgr.h"

namespace {
const char* const kFileName = "UserData";
}

UserDataManager::UserDataManager() : userData(LoadData()) { SaveData(); }

UserData UserDataManager::LoadData() {
    std::error_code ec;
    if (!std::filesystem::exists(JsonMgr::SavePath(kFileName), ec)) return UserData{};
    return JsonMgr::Instance().LoadData<UserData>(kFileName, JsonType::Mapper);
}

void UserDataManager::SaveData() { JsonMgr::Instance().SaveData(userData, kFileName, JsonType::Mapper); }

void UserDataManager::InitData() {
    userData = UserData{};
    SaveData();
}
