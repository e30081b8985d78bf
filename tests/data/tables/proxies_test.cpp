/*
 * Loads small table files through the proxies and checks the lookups they offer on top of the
 * plain rows: groups, the first effect of a type, the default aim row and texts by language. Each
 * test puts its files into the fixture's folder, calls loadFromConfig and then asks. A lookup that
 * finds nothing answers with null, zero or an empty text instead of throwing.
 */
#include "data/tables/proxies.h"

#include "data/tables/table_folders.h"

namespace {

using namespace QV::Data;

using Proxies = TableFolders;

// Works for any row type with these two members; the others keep their defaults.
template <class Row>
Row grouped(int id, int groupId) {
    Row row;
    row.ID = id;
    row.GroupID = groupId;
    return row;
}

ProTargetScore score(int id, int groupId, int points) {
    ProTargetScore row = grouped<ProTargetScore>(id, groupId);
    row.Score = points;
    return row;
}

// The second round reads the same files again. If the groups were not rebuilt, group 5 would then
// hold {10, 8, 10, 8} and the count would be 4.
TEST_F(Proxies, GroupsListTheirRowsInTheFilesOrderAndAreRebuiltOnEachRead) {
    install("TargetScore.cfg", fileOf<ProTargetScore>({score(1, 5, 10), score(2, 6, 1), score(3, 5, 8)}));
    // ID 4 stands before ID 3 on purpose: finding 4 in front shows the file's order and not an
    // order by ID.
    install("TargetGroup.cfg",
            fileOf<ProTargetGroupCfg>({grouped<ProTargetGroupCfg>(4, 2), grouped<ProTargetGroupCfg>(3, 2)}));
    install("RoundFactorGroup.cfg", fileOf<ProRoundFactorGCfg>({grouped<ProRoundFactorGCfg>(1, 9)}));
    TargetScoreProxy scores;
    TargetGroupProxy targets;
    RoundFactorProxy rounds;
    for (int read = 0; read < 2; ++read) {
        ASSERT_TRUE(scores.loadFromConfig());
        ASSERT_TRUE(targets.loadFromConfig());
        ASSERT_TRUE(rounds.loadFromConfig());
        EXPECT_EQ(*scores.getByGroup(5), (std::vector<int>{10, 8}));
        EXPECT_EQ(scores.getByGroupCnt(5), 2);
        ASSERT_EQ(targets.getByGroup(2)->size(), 2u);
        EXPECT_EQ(targets.getByGroup(2)->front().ID, 4);
        EXPECT_EQ(rounds.getGroup(9)->size(), 1u);
    }
    // Callers must test for null before they use a group; the count alone answers 0 for an unknown
    // one.
    EXPECT_EQ(scores.getByGroup(7), nullptr);
    EXPECT_EQ(scores.getByGroupCnt(7), 0);
    EXPECT_EQ(targets.getByGroup(9), nullptr);
    EXPECT_EQ(rounds.getGroup(2), nullptr);
}

TEST_F(Proxies, FirstEffectOfATypeIsTheFilesEarliest) {
    ItemEffectProxy effects;
    // Without a file the load fails, but asking afterwards is still allowed and gives null.
    EXPECT_FALSE(effects.loadFromConfig());
    EXPECT_EQ(effects.first(Enum_EffectType::WindBreak), nullptr);

    install("ItemEffect.cfg", fileOf<ProItemEffect>({effect("calm", Enum_EffectType::ReduceWind),
                                                     effect("early", Enum_EffectType::WindBreak),
                                                     effect("late", Enum_EffectType::WindBreak)}));
    ASSERT_TRUE(effects.loadFromConfig());
    EXPECT_EQ(effects.first(Enum_EffectType::WindBreak)->ID, "early");
    EXPECT_EQ(effects.first(Enum_EffectType::ReduceWind)->ID, "calm");
    EXPECT_EQ(effects.first(Enum_EffectType::Zoom), nullptr);
}

// No file is installed here, yet the load succeeds, since the rows come from the code.
TEST_F(Proxies, ArmsAreBuiltInAndNeedNoFile) {
    ArmCfgProxy arms;
    EXPECT_TRUE(arms.loadFromConfig());
    EXPECT_EQ(arms.getKey(), (std::vector<int>{1, 2}));
    for (const int id : {1, 2}) {
        EXPECT_EQ(arms.get(id)->ResourceName, "Arm");
        EXPECT_EQ(arms.get(id)->BowNodeName, "weapon_mount");
    }
    EXPECT_EQ(arms.get(1)->Buy, 0);
    EXPECT_EQ(arms.get(2)->Buy, 500000);
}

TEST_F(Proxies, LevelsAndTheDefaultAimRow) {
    ProChallengeData level;
    level.ID = 3;
    level.Condition = "10#20#30";
    install("ChallengeData.cfg", fileOf<ProChallengeData>({level}));
    install("AimParam.cfg", "{\"ID\":2,\"AimMethod\":\"New\"}\n");
    ChallengeProxy levels;
    AimParamProxy aim;
    ASSERT_TRUE(levels.loadFromConfig());
    ASSERT_TRUE(aim.loadFromConfig());
    EXPECT_EQ(levels.totalChallengeCount(), 1);
    EXPECT_EQ(levels.getChallenge().find(3)->Condition, "10#20#30");
    // The default is the row with ID 1, and so far the file has only ID 2. A caller gets null
    // here, not some other row.
    EXPECT_EQ(aim.defaultParam(), nullptr);

    install("AimParam.cfg", "{\"ID\":1,\"AimMethod\":\"Quendix\",\"IsTrack\":true}\n");
    // The default has to be found anew on this load, because the same proxy had none before.
    ASSERT_TRUE(aim.loadFromConfig());
    ASSERT_NE(aim.defaultParam(), nullptr);
    EXPECT_EQ(aim.defaultParam()->AimMethod, AimConfigData::AimMethods::Quendix);
    EXPECT_TRUE(aim.defaultParam()->IsTrack);
}

// ChineseTraditional is served by the file for Chinese, and German, which has no file here, falls
// back to English.
TEST_F(Proxies, TextsComeInThePlayersLanguageOrElseInEnglish) {
    install("text/text_English.cfg", "{\"ID\":1,\"text\":\"Play\"}\n");
    install("text/text_Chinese.cfg", "{\"ID\":1,\"text\":\"\xE5\xBC\x80\xE5\xA7\x8B\"}\n");
    const struct {
        const char* language;
        const char* login;
    } cases[] = {{"ChineseTraditional", "\xE5\xBC\x80\xE5\xA7\x8B"}, {"German", "Play"}, {"English", "Play"}};
    for (const auto& [language, login] : cases) {
        // The language belongs to the class and not to one proxy, and it must be set before the
        // first load, when the file is chosen.
        StringProxy::setSystemLanguage(language);
        StringProxy texts;
        ASSERT_TRUE(texts.loadFromConfig()) << language;
        EXPECT_EQ(texts.Text(StringEnum::Login), login) << language;
        EXPECT_EQ(texts.Text(2), "");
    }
    EXPECT_EQ(StringProxy::systemLanguage(), "English");
}

// The first load finds no French file and settles on English. The file that arrives later is
// ignored by the second load, so one proxy does not mix two languages.
TEST_F(Proxies, TextFileIsChosenOnceAndKept) {
    install("text/text_English.cfg", "{\"ID\":1,\"text\":\"Play\"}\n");
    StringProxy::setSystemLanguage("French");
    StringProxy texts;
    ASSERT_TRUE(texts.loadFromConfig());
    install("text/text_French.cfg", "{\"ID\":1,\"text\":\"Jouer\"}\n");
    ASSERT_TRUE(texts.loadFromConfig());
    EXPECT_EQ(texts.Text(1), "Play");
}

} // namespace
