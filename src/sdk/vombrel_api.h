#pragma once

#include <cstdint>

/// The entry points of the publisher's library. The game never links against these: it looks each up by name
/// and takes only its type from here. A bool is a 32-bit 0 or 1, a text is UTF-8 ending in a zero byte, and a
/// dictionary is a text of key:value pairs joined by commas.
extern "C" {

using VoBool = std::int32_t;
using VoInt = std::int32_t;
using VoText = const char*;
using VoCallback = void (*)(VoInt funcKey);

void voInitWithUserGroup(VoInt group);
void voInitCallback(VoCallback callback);
void voSetLogMode(VoBool isLog);
void voMainLoop(float dt);
void voApplicationDidEnterBackground();
void voApplicationWillEnterForeground();

void voSetOnResumePage(VoText pageId);
void voSetCustomOnResume(VoInt resumeFuncKey);
VoBool voAdIsReady(VoText pageId);
void voAdShow(VoText pageId, VoInt closeFuncKey);
VoBool voVideoIsReady(VoText pageId);
void voVideoShow(VoText pageId, VoInt rewardFuncKey, VoInt cancelFuncKey);
void voSetBannerEnabled(VoBool enabled);
void voInterstitialDisableAdPage(VoText pageId);

void voLevelStart(VoInt level);
void voLevelFinish(VoInt level, VoInt moves, VoInt score, VoInt star, VoInt curLevelSkill, VoInt skillLv,
                   VoText screenInfo);
void voLevelFail(VoInt level, VoInt curLevelSkill, VoInt skillLv, VoText screenInfo);
void voLevelQuit(VoInt level, VoInt curLevelSkill, VoInt skillLv, VoText screenInfo);
void voLevelReplay(VoInt level, VoInt curLevelSkill, VoInt skillLv, VoText screenInfo);
void voUploadReplay(VoInt level, VoInt state, VoText replayInfo, VoInt moves, VoInt playTime, VoInt skillLv,
                    VoInt spare1, VoInt spare2, VoInt spare3, VoInt spare4, VoInt spare5);
void voSetLevelGameSpareForIndex(VoInt index, VoInt value);
void voSetReturnIntSpareListForIndex(VoInt index, VoInt value);
void voCustomInt(VoInt index, VoInt value);
void voUpdateCustomIntDic(VoInt key, VoInt value);
void voUpdateCustomIntDicMap(VoText customInts);
void voUpdatePropNum(VoInt placementId, VoInt propId, VoInt propCount, VoInt curLevel, VoText mapGotProps,
                     VoInt customInt1, VoInt customInt2);
void voUserCostGem(VoInt gem);
void voUserGotGem(VoInt gem);
void voOnTamANACustomEvent(VoText eventName, VoText args);
void voDbgInfo(VoText dbg);

VoText voGetUserUuid();
VoInt voGetFirstAppVersion();
VoBool voIsGameUpdatePrompt();
void voGameUpdateToStore();
void voShowMarket(VoText packageName);
void voShowSelfMarket();
void voSendMail(VoText toAddress, VoText title, VoText content);

VoBool voIsPrivacySettingsButtonEnabled();
void voShowGDPRPrivacySettings();
VoText voGetPrivacyDesc();
VoText voGetPrivacyLink();
VoText voGetPrivacyButton();
}
