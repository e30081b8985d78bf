// The stand-in for the publisher's SDK. It keeps a record of every call and prints it, shows no ads, and has
// one rewarded video ready after each level start, so that a player who runs out of arrows is offered the
// revive. What it reports back reaches the game at the next tick, as the real one reports from its own loop.

#include "sdk/standin/standin_control.h"
#include "sdk/vombrel_api.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <locale>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

/// The environment variable that gives the stand-in's user id; without it the id is empty.
constexpr const char* userIdVariable = "VOMBRELSDK_USER_ID";
// The answer of voGetFirstAppVersion until a test sets another.
constexpr VoInt firstAppVersion = 1;
/// The record keeps this many of the latest calls, so that the tick of a long game cannot fill memory.
constexpr std::size_t keptCalls = 10000;

// Marks an argument as text, so that overload resolution picks the put that quotes it and copes
// with null.
struct Text {
    VoText value;
};

// What the entry points and the test controls share. Every access holds the lock, which is not
// recursive: a function that holds it must not call a helper that takes it, or the thread blocks
// on itself.
struct State {
    std::mutex lock;
    std::deque<std::string> calls;
    std::string callsText;
    std::map<std::string, std::string, std::less<>> answers;
    VoCallback callback = nullptr;
    bool videoReady = false;
    /// Keys to call back at the next tick.
    std::vector<VoInt> dueKeys;
    /// Texts handed to the game, which it copies before the next call that answers a text.
    std::string answeredText;
};

// Built on first use, so an entry point can be called before the library's other statics matter;
// C++ makes that first construction thread-safe.
State& state() {
    static State standin;
    return standin;
}

// Bools come here too, as VoBool and VoInt are the same type, and so appear as 0 or 1.
void put(std::ostringstream& line, VoInt value) {
    line << value;
}

/// The shortest text that reads back as the same float.
void put(std::ostringstream& line, float value) {
    // The shortest form of a float fits well within 32 characters. The result has no closing zero
    // byte, hence the view that ends at the returned pointer.
    std::array<char, 32> text;
    line << std::string_view(text.data(), std::to_chars(text.begin(), text.end(), value).ptr);
}

void put(std::ostringstream& line, Text text) {
    if (text.value)
        line << '"' << text.value << '"';
    else
        line << "null";
}

/// Writes down one call; the tick is too frequent to print, so it is only recorded.
template <class... Args>
void record(const char* entry, Args... args) {
    std::ostringstream line;
    // The classic locale groups no digits: 1000 stays "1000" and never becomes "1,000", which
    // would read as two arguments.
    line.imbue(std::locale::classic());
    line << entry << '(';
    // Empty before the first argument and a comma from then on, so a page "A" and the key 5 give
    // ("A",5). Without arguments the fold below vanishes and leaves this unused.
    [[maybe_unused]] const char* separator = "";
    ((line << std::exchange(separator, ","), put(line, args)), ...);
    line << ')';
    if (std::string_view(entry) != "voMainLoop")
        std::fprintf(stderr, "vombrelsdk: %s\n", line.str().c_str());
    // Taken only now, so that formatting and printing do not hold up other threads.
    const std::lock_guard guard(state().lock);
    state().calls.push_back(line.str());
    if (state().calls.size() > keptCalls)
        state().calls.pop_front();
}

// Looks for the test's answer to the entry point with this page first, then to the entry point
// alone: "voAdIsReady GameLaunch" wins over "voAdIsReady". Returns a copy, because the map may
// change once the lock is released. Nothing is returned when no test has answered.
std::optional<std::string> answerTo(const std::string& entry, VoText page = nullptr) {
    const std::lock_guard guard(state().lock);
    const auto& answers = state().answers;
    if (page)
        if (const auto found = answers.find(entry + " " + page); found != answers.end())
            return found->second;
    if (const auto found = answers.find(entry); found != answers.end())
        return found->second;
    return std::nullopt;
}

// Only the exact text "1" counts as true; "true" or an empty answer is false. The default applies
// only when there is no answer at all.
VoBool boolAnswer(const std::string& entry, bool otherwise, VoText page = nullptr) {
    const std::optional<std::string> answer = answerTo(entry, page);
    return answer ? *answer == "1" : otherwise;
}

// All text answers share one buffer, so the returned pointer holds only until the next text
// answer, whichever entry point gives it.
VoText textAnswer(const std::string& entry, std::string otherwise) {
    // Comes before the guard, since answerTo takes the same lock.
    const std::optional<std::string> answer = answerTo(entry);
    const std::lock_guard guard(state().lock);
    state().answeredText = answer.value_or(std::move(otherwise));
    return state().answeredText.c_str();
}

void callBackAtNextTick(VoInt key) {
    const std::lock_guard guard(state().lock);
    state().dueKeys.push_back(key);
}

// Combines the flag set by a level start with the test's answer, which wins. The inner block lets
// go of the lock before boolAnswer takes it again.
bool videoIsReady(VoText pageId) {
    bool ready = false;
    {
        const std::lock_guard guard(state().lock);
        ready = state().videoReady;
    }
    return boolAnswer("voVideoIsReady", ready, pageId);
}

} // namespace

extern "C" {

// Start-up and the loop

void voInitWithUserGroup(VoInt group) {
    record("voInitWithUserGroup", group);
}

void voInitCallback(VoCallback callback) {
    record("voInitCallback");
    const std::lock_guard guard(state().lock);
    // A later registration replaces the earlier one, and a null one stops the calls back.
    state().callback = callback;
}

void voSetLogMode(VoBool isLog) {
    record("voSetLogMode", isLog);
}

// Delivers the keys that have come due since the last tick, in the order they were queued, on the
// thread that ticks.
void voMainLoop(float dt) {
    record("voMainLoop", dt);
    std::vector<VoInt> due;
    VoCallback callback = nullptr;
    {
        const std::lock_guard guard(state().lock);
        // Swapping empties the shared list under the lock, and the calls follow without it. An
        // action may therefore call entry points again, such as showing another ad; a key queued
        // that way waits for the next tick.
        due.swap(state().dueKeys);
        callback = state().callback;
    }
    for (const VoInt key : due)
        if (callback)
            callback(key);
}

void voApplicationDidEnterBackground() {
    record("voApplicationDidEnterBackground");
}

void voApplicationWillEnterForeground() {
    record("voApplicationWillEnterForeground");
}

// Ads: no interstitial is ever ready unless a test says so, and the one video comes with each level start.

void voSetOnResumePage(VoText pageId) {
    record("voSetOnResumePage", Text{pageId});
}

void voSetCustomOnResume(VoInt resumeFuncKey) {
    record("voSetCustomOnResume", resumeFuncKey);
}

VoBool voAdIsReady(VoText pageId) {
    record("voAdIsReady", Text{pageId});
    return boolAnswer("voAdIsReady", false, pageId);
}

void voAdShow(VoText pageId, VoInt closeFuncKey) {
    record("voAdShow", Text{pageId}, closeFuncKey);
    // The close key comes back only for a page that counts as ready. For any other page the
    // request is recorded and its key is not called.
    if (boolAnswer("voAdIsReady", false, pageId))
        callBackAtNextTick(closeFuncKey);
}

VoBool voVideoIsReady(VoText pageId) {
    record("voVideoIsReady", Text{pageId});
    return videoIsReady(pageId);
}

// Queues exactly one of the two keys. After a level start, a show with keys 4 and 5 queues 4; a
// second show without a new start queues 5, unless a test's answer says otherwise.
void voVideoShow(VoText pageId, VoInt rewardFuncKey, VoInt cancelFuncKey) {
    record("voVideoShow", Text{pageId}, rewardFuncKey, cancelFuncKey);
    // Must be read before the flag is cleared below, or the default would be a cancel every time.
    const bool ready = videoIsReady(pageId);
    {
        const std::lock_guard guard(state().lock);
        state().videoReady = false;
    }
    callBackAtNextTick(ready ? rewardFuncKey : cancelFuncKey);
}

void voSetBannerEnabled(VoBool enabled) {
    record("voSetBannerEnabled", enabled);
}

void voInterstitialDisableAdPage(VoText pageId) {
    record("voInterstitialDisableAdPage", Text{pageId});
}

// Analytics: recorded only

void voLevelStart(VoInt level) {
    record("voLevelStart", level);
    const std::lock_guard guard(state().lock);
    // A flag rather than a count: two starts in a row still leave one video.
    state().videoReady = true;
}

void voLevelFinish(VoInt level, VoInt moves, VoInt score, VoInt star, VoInt curLevelSkill, VoInt skillLv,
                   VoText screenInfo) {
    record("voLevelFinish", level, moves, score, star, curLevelSkill, skillLv, Text{screenInfo});
}

void voLevelFail(VoInt level, VoInt curLevelSkill, VoInt skillLv, VoText screenInfo) {
    record("voLevelFail", level, curLevelSkill, skillLv, Text{screenInfo});
}

void voLevelQuit(VoInt level, VoInt curLevelSkill, VoInt skillLv, VoText screenInfo) {
    record("voLevelQuit", level, curLevelSkill, skillLv, Text{screenInfo});
}

void voLevelReplay(VoInt level, VoInt curLevelSkill, VoInt skillLv, VoText screenInfo) {
    record("voLevelReplay", level, curLevelSkill, skillLv, Text{screenInfo});
}

void voUploadReplay(VoInt level, VoInt replayState, VoText replayInfo, VoInt moves, VoInt playTime,
                    VoInt skillLv, VoInt spare1, VoInt spare2, VoInt spare3, VoInt spare4, VoInt spare5) {
    record("voUploadReplay", level, replayState, Text{replayInfo}, moves, playTime, skillLv, spare1, spare2,
           spare3, spare4, spare5);
}

void voSetLevelGameSpareForIndex(VoInt index, VoInt value) {
    record("voSetLevelGameSpareForIndex", index, value);
}

void voSetReturnIntSpareListForIndex(VoInt index, VoInt value) {
    record("voSetReturnIntSpareListForIndex", index, value);
}

void voCustomInt(VoInt index, VoInt value) {
    record("voCustomInt", index, value);
}

void voUpdateCustomIntDic(VoInt key, VoInt value) {
    record("voUpdateCustomIntDic", key, value);
}

void voUpdateCustomIntDicMap(VoText customInts) {
    record("voUpdateCustomIntDicMap", Text{customInts});
}

void voUpdatePropNum(VoInt placementId, VoInt propId, VoInt propCount, VoInt curLevel, VoText mapGotProps,
                     VoInt customInt1, VoInt customInt2) {
    record("voUpdatePropNum", placementId, propId, propCount, curLevel, Text{mapGotProps}, customInt1,
           customInt2);
}

void voUserCostGem(VoInt gem) {
    record("voUserCostGem", gem);
}

void voUserGotGem(VoInt gem) {
    record("voUserGotGem", gem);
}

void voOnTamANACustomEvent(VoText eventName, VoText args) {
    record("voOnTamANACustomEvent", Text{eventName}, Text{args});
}

void voDbgInfo(VoText dbg) {
    record("voDbgInfo", Text{dbg});
}

// The user and the store

VoText voGetUserUuid() {
    record("voGetUserUuid");
    const char* fromEnvironment = std::getenv(userIdVariable);
    // The environment only supplies the default; a test's answer to voGetUserUuid comes first.
    return textAnswer("voGetUserUuid", fromEnvironment ? fromEnvironment : "");
}

VoInt voGetFirstAppVersion() {
    record("voGetFirstAppVersion");
    const std::optional<std::string> answer = answerTo("voGetFirstAppVersion");
    // An answer that does not begin with a number gives 0.
    return answer ? std::atoi(answer->c_str()) : firstAppVersion;
}

VoBool voIsGameUpdatePrompt() {
    record("voIsGameUpdatePrompt");
    return boolAnswer("voIsGameUpdatePrompt", false);
}

void voGameUpdateToStore() {
    record("voGameUpdateToStore");
}

void voShowMarket(VoText packageName) {
    record("voShowMarket", Text{packageName});
}

void voShowSelfMarket() {
    record("voShowSelfMarket");
}

void voSendMail(VoText toAddress, VoText title, VoText content) {
    record("voSendMail", Text{toAddress}, Text{title}, Text{content});
}

// Privacy

VoBool voIsPrivacySettingsButtonEnabled() {
    record("voIsPrivacySettingsButtonEnabled");
    return boolAnswer("voIsPrivacySettingsButtonEnabled", false);
}

void voShowGDPRPrivacySettings() {
    record("voShowGDPRPrivacySettings");
}

VoText voGetPrivacyDesc() {
    record("voGetPrivacyDesc");
    return textAnswer("voGetPrivacyDesc", "");
}

VoText voGetPrivacyLink() {
    record("voGetPrivacyLink");
    return textAnswer("voGetPrivacyLink", "");
}

VoText voGetPrivacyButton() {
    record("voGetPrivacyButton");
    return textAnswer("voGetPrivacyButton", "");
}

// The tests' controls

const char* standinCalls() {
    // Held while the whole text is built, so that no call is added or dropped halfway through.
    const std::lock_guard guard(state().lock);
    State& standin = state();
    // The text is a separate copy of the record, so later calls and standinForgetCalls leave a
    // returned pointer valid.
    standin.callsText.clear();
    for (const std::string& call : standin.calls)
        standin.callsText += call + "\n";
    return standin.callsText.c_str();
}

void standinForgetCalls() {
    const std::lock_guard guard(state().lock);
    // Only the record goes. The answers, the waiting video and the keys due at the next tick stay.
    state().calls.clear();
}

// Neither text may be null. A second answer to the same question replaces the first, and it stays
// in force for every later query.
void standinAnswer(const char* question, const char* answer) {
    const std::lock_guard guard(state().lock);
    state().answers[question] = answer;
}

// Skips the queue that voMainLoop empties. The callback is copied under the lock and called after
// its release, since the action it runs may enter the library again.
void standinCallBack(int funcKey) {
    VoCallback callback = nullptr;
    {
        const std::lock_guard guard(state().lock);
        callback = state().callback;
    }
    if (callback)
        callback(funcKey);
}
}
