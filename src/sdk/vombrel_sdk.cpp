/*
 * Bridges the game to the publisher's library, converting bools and texts on the way. Actions stay
 * on this side in a map, and the library gets only an integer key. It hands the key back through
 * VombrelSdkCallback, which runs the action at once, while keys given to QueueOnMainThread wait
 * for the next update. InitWithUserGroup must come before the calls that take an action, because
 * those store it through Instance.
 */
#include "sdk/vombrel_sdk.h"

#include "engine/core/log.h"
#include "engine/host/host.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "sdk/native_library.h"
#include "sdk/vombrel_api.h"

#include <climits>
#include <exception>

// The entry point of that name, looked up the first time and typed by its declaration in vombrel_api.h. A
// macro, because the name is needed both as a declaration and as a text.
#define VO(name) Library().entry<decltype(::name)>(#name)

namespace {

VoBool toNative(bool value) {
    return value ? 1 : 0;
}

bool fromNative(VoBool value) {
    return value != 0;
}

// Takes the text over into a string of the game's own, as the library may reuse its buffer; null
// becomes an empty string.
std::string copied(VoText text) {
    return text ? text : "";
}

/// Runs an action so that whatever it throws ends there, in the log.
void runLogged(const VombrelSdk::Action& action, int funcKey) noexcept {
    // The function is noexcept, so anything that got past these handlers would end the program.
    try {
        action();
    } catch (const std::exception& error) {
        engine::log::error("The SDK's action of key {} failed: {}", funcKey, error.what());
    } catch (...) {
        engine::log::error("The SDK's action of key {} failed", funcKey);
    }
}

} // namespace

// One library object for the process, made on the first call; the file itself is loaded at the
// first entry point lookup.
NativeLibrary& VombrelSdk::Library() {
    static NativeLibrary library(DLL_NAME);
    return library;
}

// Start-up

void VombrelSdk::InitWithUserGroup(int group) {
    VO(voInitWithUserGroup)(group);
    VO(voInitCallback)(&VombrelSdkCallback);
    // A repeated start passes the group and the callback on again but adds no second component.
    if (!Instance)
        engine::Node::create("VombrelSdk").add<VombrelSdk>();
}

void VombrelSdk::SetLogMode(bool isLog) {
    VO(voSetLogMode)(toNative(isLog));
}

// Ads

void VombrelSdk::SetOnResumePage(const std::string& pageId) {
    VO(voSetOnResumePage)(StringToAnsi(pageId));
}

void VombrelSdk::SetCustomOnResume(Action onResume) {
    // Registered as a lasting action, since the same key is used for every resume.
    VO(voSetCustomOnResume)(Instance->AddCallback(std::move(onResume), false));
}

bool VombrelSdk::AdIsReady(const std::string& pageId) {
    return fromNative(VO(voAdIsReady)(StringToAnsi(pageId)));
}

void VombrelSdk::AdShow(const std::string& pageId, Action onAdClosed) {
    // Even an empty action gets a key, which is dropped when it is called back. The page and the
    // key are both ready before the library is entered, so it may call back at once.
    VO(voAdShow)(StringToAnsi(pageId), Instance->AddCallback(std::move(onAdClosed), true));
}

bool VombrelSdk::VideoIsReady(const std::string& pageId) {
    return fromNative(VO(voVideoIsReady)(StringToAnsi(pageId)));
}

void VombrelSdk::VideoShow(const std::string& pageId, Action onRewardGot, Action onAdCanceled) {
    // Separate statements fix the order in which the keys are given, reward first; as arguments of
    // one call their order would be unspecified.
    const int rewardKey = Instance->AddCallback(std::move(onRewardGot), true);
    const int cancelKey = Instance->AddCallback(std::move(onAdCanceled), true);
    VO(voVideoShow)(StringToAnsi(pageId), rewardKey, cancelKey);
}

void VombrelSdk::SetBannerEnabled(bool enabled) {
    VO(voSetBannerEnabled)(toNative(enabled));
}

void VombrelSdk::InterstitialDisableAdPage(const std::string& pageId) {
    VO(voInterstitialDisableAdPage)(StringToAnsi(pageId));
}

// Analytics

void VombrelSdk::LevelStart(int level) {
    VO(voLevelStart)(level);
}

void VombrelSdk::LevelFinish(int level, int moves, int score, int star, int curLevelSkill, int skillLv,
                             const std::string& screenInfo) {
    VO(voLevelFinish)(level, moves, score, star, curLevelSkill, skillLv, StringToAnsi(screenInfo));
}

void VombrelSdk::LevelFail(int level, int curLevelSkill, int skillLv, const std::string& screenInfo) {
    VO(voLevelFail)(level, curLevelSkill, skillLv, StringToAnsi(screenInfo));
}

void VombrelSdk::LevelQuit(int level, int curLevelSkill, int skillLv, const std::string& screenInfo) {
    VO(voLevelQuit)(level, curLevelSkill, skillLv, StringToAnsi(screenInfo));
}

void VombrelSdk::LevelReplay(int level, int curLevelSkill, int skillLv, const std::string& screenInfo) {
    VO(voLevelReplay)(level, curLevelSkill, skillLv, StringToAnsi(screenInfo));
}

void VombrelSdk::UploadReplay(int level, ReplayState state, const std::string& replayInfo, int moves,
                              int playTime, int skillLv, int spare1, int spare2, int spare3, int spare4,
                              int spare5) {
    VO(voUploadReplay)
    (level, static_cast<VoInt>(state), StringToAnsi(replayInfo), moves, playTime, skillLv, spare1, spare2,
     spare3, spare4, spare5);
}

void VombrelSdk::SetLevelGameSpareForIndex(int index, int value) {
    VO(voSetLevelGameSpareForIndex)(index, value);
}

void VombrelSdk::SetReturnIntSpareListForIndex(int index, int value) {
    VO(voSetReturnIntSpareListForIndex)(index, value);
}

void VombrelSdk::CustomInt(int index, int value) {
    VO(voCustomInt)(index, value);
}

void VombrelSdk::UpdateCustomIntDic(int key, int value) {
    VO(voUpdateCustomIntDic)(key, value);
}

void VombrelSdk::UpdateCustomIntDicMap(const std::map<int, int>& customInts) {
    // The joined text is held in a local, so it outlives the library's call.
    const std::string text = Map2AnsiString(customInts);
    VO(voUpdateCustomIntDicMap)(StringToAnsi(text));
}

void VombrelSdk::UpdatePropNum(int placementId, int propId, int propCount, int curLevel,
                               const std::map<int, int>& mapGotProps, int customInt1, int customInt2) {
    const std::string text = Map2AnsiString(mapGotProps);
    VO(voUpdatePropNum)(placementId, propId, propCount, curLevel, StringToAnsi(text), customInt1, customInt2);
}

void VombrelSdk::UserCostGem(int gem) {
    VO(voUserCostGem)(gem);
}

void VombrelSdk::UserGotGem(int gem) {
    VO(voUserGotGem)(gem);
}

void VombrelSdk::OnTamANACustomEvent(const std::string& eventName,
                                     const std::map<std::string, std::string>& args) {
    const std::string text = Map2AnsiString(args);
    VO(voOnTamANACustomEvent)(StringToAnsi(eventName), StringToAnsi(text));
}

void VombrelSdk::DbgInfo(const std::string& dbg) {
    VO(voDbgInfo)(StringToAnsi(dbg));
}

// The user and the store

std::string VombrelSdk::GetUserUuid() {
    // Asks the library until it gives an id that is not empty, then keeps that one; an empty
    // answer is asked for again next time.
    if (_uuid.empty())
        _uuid = copied(VO(voGetUserUuid)());
    return _uuid;
}

int VombrelSdk::GetFirstAppVersion() {
    return VO(voGetFirstAppVersion)();
}

void VombrelSdk::IsGameUpdatePrompt() {
    VO(voIsGameUpdatePrompt)();
}

void VombrelSdk::GameUpdateToStore() {
    VO(voGameUpdateToStore)();
}

void VombrelSdk::ShowMarket(const std::string& packageName) {
    VO(voShowMarket)(StringToAnsi(packageName));
}

void VombrelSdk::ShowSelfMarket() {
    VO(voShowSelfMarket)();
}

void VombrelSdk::SendMail(const std::string& toAddress, const std::string& title,
                          const std::string& content) {
    VO(voSendMail)(StringToAnsi(toAddress), StringToAnsi(title), StringToAnsi(content));
}

bool VombrelSdk::IsPrivacySettingsButtonEnabled() {
    return fromNative(VO(voIsPrivacySettingsButtonEnabled)());
}

void VombrelSdk::ShowGDPRPrivacySettings() {
    VO(voShowGDPRPrivacySettings)();
}

// Actions by key

int VombrelSdk::AddCallback(Action action, bool isCallOnce) {
    return AddCallbackAction(CallbackAction{std::move(action), isCallOnce});
}

// Stores the record and returns its key, or noKey when there is no record. With 7 as the last key
// and 8 still held, the new one gets 9. After INT_MAX the count goes on from 0.
int VombrelSdk::AddCallbackAction(std::optional<CallbackAction> record) {
    if (!record)
        return noKey;
    // Counting on, past keys still held, so that no two living records ever share a key.
    do
        lastKey = lastKey == INT_MAX ? 0 : lastKey + 1;
    while (_callbackActions.contains(lastKey));
    _callbackActions.emplace(lastKey, std::move(*record));
    return lastKey;
}

// Runs the action on the calling thread and lets its exceptions through; the caller must catch
// them. An unknown key, such as one already used up, does nothing.
void VombrelSdk::PerformCallback(int funcKey) {
    const auto found = _callbackActions.find(funcKey);
    if (found == _callbackActions.end())
        return;
    // A copy, because erasing the record destroys the stored action, and the action itself may add
    // or remove records while it runs.
    const Action action = found->second.Callback;
    // Erased before the action runs, so that a call-once action which leads to its own key again
    // is not run twice. An empty action is erased even if it was meant to last.
    if (found->second.IsCallOnce || !action)
        _callbackActions.erase(found);
    if (action)
        action();
}

// Only notes the key under the lock; the action runs in a later update, on the thread that updates
// the component.
void VombrelSdk::QueueOnMainThread(int funcKey) {
    if (funcKey == noKey)
        return;
    const std::lock_guard lock(actionsLock);
    _actions.push_back(funcKey);
}

// Entered from the library through a plain function pointer, so no exception may leave it;
// runLogged ends them in the log.
void VombrelSdk::VombrelSdkCallback(int funcKey) noexcept {
    // Before the bridge exists the library has been given no key, so there is nothing to run.
    if (VombrelSdk* bridge = Instance.get())
        runLogged([bridge, funcKey] { bridge->PerformCallback(funcKey); }, funcKey);
}

void VombrelSdk::executeGLThreadJobs(std::string_view /*msg*/) {
    engine::host().runPendingJobs();
}

// The component

void VombrelSdk::awake() {
    // A second component gives way to the one already held in Instance, whose stored actions the
    // library's keys refer to.
    if (Instance && Instance.get() != this) {
        // At once, so that it never ticks the library a second time in a frame.
        destroyNow();
        return;
    }
    // The library holds keys across scene changes, so the component with their actions has to
    // survive them too.
    node().keepAcrossScenes();
    Instance = this;
}

// Runs the queued actions first, then ticks the library, and only then passes on a failure from
// the first step.
void VombrelSdk::update() {
    std::exception_ptr failure;
    try {
        runHandedOverActions();
    } catch (...) {
        failure = std::current_exception();
    }
    // The library ticks in every frame, also in one whose actions failed.
    VO(voMainLoop)(engine::time::delta());
    // Rethrown after the tick, so the caller still learns of it without costing the library a
    // frame.
    if (failure)
        std::rethrow_exception(failure);
}

// Moves the queued keys to a list of its own under the lock and runs them after its release. An
// action can thus call QueueOnMainThread without blocking; its key waits for the next update.
void VombrelSdk::runHandedOverActions() {
    {
        const std::lock_guard lock(actionsLock);
        if (_actions.empty())
            return;
        _currentActions.insert(_currentActions.end(), _actions.begin(), _actions.end());
        _actions.clear();
    }
    // Clears the list however the function is left. Keys remaining after an exception would
    // otherwise be run again, since the next update appends to the same list.
    struct Emptied {
        std::vector<int>& list;
        ~Emptied() { list.clear(); }
    } emptied{_currentActions};

    for (const int funcKey : _currentActions) {
        // Looked up afresh for each key, as an earlier action may have changed the map. If a
        // call-once key 4 is queued twice, the first pass erases it and the second finds nothing.
        const auto found = _callbackActions.find(funcKey);
        if (found == _callbackActions.end())
            continue;
        const Action action = found->second.Callback;
        if (found->second.IsCallOnce || !action)
            _callbackActions.erase(found);
        // Logged one by one, so that a failing action does not keep the keys after it from
        // running.
        if (action)
            runLogged(action, funcKey);
    }
}

void VombrelSdk::onApplicationPause(bool paused) {
    if (paused)
        VO(voApplicationDidEnterBackground)();
}
