#pragma once
// Owns the one live player record; its users change it in place and call SaveData at once.
#include "foundation/framework/BaseManager.h"
#include "foundation/save/UserData.h"

class UserDataManager : public BaseManager<UserDataManager> {
public:
    // Loads the record and saves it straight away, so the file exists from the first start on.
    UserDataManager();

    UserData userData;

    UserData LoadData();
    void SaveData();
    // Back to a default record, saved (the developer reset).
    void InitData();
};
