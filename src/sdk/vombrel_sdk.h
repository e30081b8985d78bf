#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"

#include <fmt/core.h>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NativeLibrary;

/// The one gateway to the publisher's native library. Each static operation calls the entry point of its own
/// name with "vo" in front, and throws when the library or that entry point is missing.
///
/// As a component it ticks the library every frame, and keeps the actions that the library calls back by key.
/// Everything but `QueueOnMainThread` is for the main thread.
class VombrelSdk final : public engine::Component {
public:
    using Action = std::function<void()>;
    using CallFuncDelegate = void (*)(int funcKey);

    enum class ReplayState { Fail, Win, Quit, Other };

    struct CallbackAction {
        /// May be empty.
        Action Callback;
        bool IsCallOnce = true;
    };

    static constexpr const char* DLL_NAME = "vombrelsdk";
    /// The key of no action.
    static constexpr int noKey = -1;

    /// Empty until `InitWithUserGroup`.
    static inline engine::Ref<VombrelSdk> Instance;

    /// The library that the entry points are looked up in.
    static NativeLibrary& Library();

    /// Starts the library, and makes the component if there is none. Operations that take actions need it.
    static void InitWithUserGroup(int group);
    static void SetLogMode(bool isLog);

    // Ads. An action runs at most once, except `onResume`.

    static void SetOnResumePage(const std::string& pageId);
    static void SetCustomOnResume(Action onResume);
    static bool AdIsReady(const std::string& pageId);
    static void AdShow(const std::string& pageId, Action onAdClosed);
    static bool VideoIsReady(const std::string& pageId);
    static void VideoShow(const std::string& pageId, Action onRewardGot, Action onAdCanceled);
    static void SetBannerEnabled(bool enabled);
    static void InterstitialDisableAdPage(const std::string& pageId);

    // Analytics

    static void LevelStart(int level);
    static void LevelFinish(int level, int moves, int score, int star, int curLevelSkill, int skillLv,
                            const std::string& screenInfo);
    static void LevelFail(int level, int curLevelSkill, int skillLv, const std::string& screenInfo);
    static void LevelQuit(int level, int curLevelSkill, int skillLv, const std::string& screenInfo);
    static void LevelReplay(int level, int curLevelSkill, int skillLv, const std::string& screenInfo);
    static void UploadReplay(int level, ReplayState state, const std::string& replayInfo, int moves,
                             int playTime, int skillLv, int spare1, int spare2, int spare3, int spare4,
                             int spare5);
    static void SetLevelGameSpareForIndex(int index, int value);
    static void SetReturnIntSpareListForIndex(int index, int value);
    static void CustomInt(int index, int value);
    static void UpdateCustomIntDic(int key, int value);
    static void UpdateCustomIntDicMap(const std::map<int, int>& customInts);
    static void UpdatePropNum(int placementId, int propId, int propCount, int curLevel,
                              const std::map<int, int>& mapGotProps, int customInt1, int customInt2);
    static void UserCostGem(int gem);
    static void UserGotGem(int gem);
    static void OnTamANACustomEvent(const std::string& eventName,
                                    const std::map<std::string, std::string>& args);
    static void DbgInfo(const std::string& dbg);

    // The user and the store

    /// Asks again each time until the library gives an id, which then never changes.
    static std::string GetUserUuid();
    static int GetFirstAppVersion();
    static void IsGameUpdatePrompt();
    static void GameUpdateToStore();
    static void ShowMarket(const std::string& packageName);
    static void ShowSelfMarket();
    static void SendMail(const std::string& toAddress, const std::string& title, const std::string& content);
    static bool IsPrivacySettingsButtonEnabled();
    static void ShowGDPRPrivacySettings();

    // Values as the library takes them

    static const char* StringToAnsi(const std::string& text) { return text.c_str(); }

    /// "3:10,7:1", with nothing escaped. An enumeration goes by name as a key and by number as a value.
    template <class K, class V>
    static std::string Map2AnsiString(const std::map<K, V>& dictionary) {
        std::string text;
        for (const auto& [key, value] : dictionary)
            text += fmt::format("{}{}:{}", text.empty() ? "" : ",", byName(key), byNumber(value));
        return text;
    }

    // Actions by key

    int AddCallback(Action action, bool isCallOnce);
    /// A key is never given twice. No record gives `noKey`.
    int AddCallbackAction(std::optional<CallbackAction> record);
    /// Runs the key's action; an unknown key does nothing.
    void PerformCallback(int funcKey);
    /// Has the key performed in the next frame. Any thread may call it.
    void QueueOnMainThread(int funcKey);
    /// What the library calls. An error in the action is logged and goes no further.
    static void VombrelSdkCallback(int funcKey) noexcept;

    /// Has the host run its pending jobs.
    void executeGLThreadJobs(std::string_view msg);

private:
    void awake() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    /// Runs the keys that were handed over from other threads since the last frame.
    void runHandedOverActions();

    template <class T>
    static auto byName(const T& value) {
        if constexpr (std::is_enum_v<T>)
            return engine::enumName(value);
        else
            return value;
    }

    template <class T>
    static auto byNumber(const T& value) {
        if constexpr (std::is_enum_v<T>)
            return static_cast<int>(value);
        else
            return value;
    }

    static inline std::string _uuid;

    /// Guards `_actions` only: the other lists belong to the main thread.
    std::mutex actionsLock;
    std::vector<int> _actions;
    std::vector<int> _currentActions;
    std::map<int, CallbackAction> _callbackActions;
    /// The key given last; keys count up from 1.
    int lastKey = 0;
};
