#pragma once
// The typed settings of the game (level position, coins, skins, sound). Each key has one kind and
// a default, both from the settings asset; the values live in memory and every change is written
// at once to the preference store under "settings_" + the key's name.
#include <cstdint>
#include <string>

#include "engine/core/Clock.h"

class PrefsSettings {
public:
    enum class Key {
        Vibration = 0,
        Volume = 1,
        CurrentLevelID = 2,
        ActualLevelID = 3,
        CarSkinID = 4,
        EnvironmentSkinID = 5,
        CoinsCountID = 6,
        KeysCountID = 7,
        LastKeyPickedLevelID = 8,
    };
    static constexpr int kKeyCount = 9;

    // Names as written in the settings asset.
    enum class Kind { Bool, Int, Long, Float, Double, Text, DateTime };

    static constexpr const char* kAssetFile = "settings.json"; // in the assets folder
    static constexpr const char* kStorePrefix = "settings_";

    // Installs the settings asset (a missing or broken one is logged and the built-in defaults
    // are used), then takes every key's stored value where there is one. The first get or set
    // does this too when it has not been done.
    static void Init();

    // A get or set of a kind other than the key's logs "Incorrect settings type"; the get then
    // returns the kind's zero value and the set changes nothing.
    static bool GetBool(Key key);
    static int GetInt(Key key);
    static int64_t GetLong(Key key);
    static float GetFloat(Key key);
    static double GetDouble(Key key);
    static std::string GetString(Key key);
    static eng::DateTime GetDateTime(Key key);
    static void SetBool(Key key, bool value);
    static void SetInt(Key key, int value);
    static void SetLong(Key key, int64_t value);
    static void SetFloat(Key key, float value);
    static void SetDouble(Key key, double value);
    static void SetString(Key key, const std::string& value);
    static void SetDateTime(Key key, const eng::DateTime& value);

    static Kind KindOf(Key key);               // Int (logged) for a value outside the enumeration
    static std::string KeyName(Key key); // "" for a value outside the enumeration
    static std::string StoreKey(Key key) { return kStorePrefix + KeyName(key); }
};
