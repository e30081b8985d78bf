/*
 * Checks how the engine configuration is parsed from JSON text and how it is delivered to a
 * component at run time. The parsing tests call the parser directly, where bad input throws. The
 * reading tests ship a file into the stage's package, start ReadCfg on a worker component and run
 * frames until the callback has had its chance.
 */
#include "data/install/engine_cfg.h"

#include "support/stage.h"

#include <filesystem>

namespace {

TEST(EngineCfgParse, TakesTheMembersThatItKnows) {
    // The text opens with a UTF-8 byte order mark, which must be skipped, and ends with an unknown
    // member, which must be ignored. A null Country reads as an empty string.
    const EngineCfg cfg = EngineCfgReader::parse(
        "\xEF\xBB\xBF{\"VersionCode\":3,\"VersionName\":\"1.2\",\"CfgVersionCode\":17,\"ResVersionCode\":9,"
        "\"FrameRate\":60,\"SavePowerFR\":30,\"ABTest\":2,\"Country\":null,\"Extra\":[1]}");
    EXPECT_EQ(cfg.VersionCode, 3);
    EXPECT_EQ(cfg.VersionName, "1.2");
    EXPECT_EQ(cfg.CfgVersionCode, 17);
    EXPECT_EQ(cfg.ResVersionCode, 9);
    EXPECT_EQ(cfg.FrameRate, 60);
    EXPECT_EQ(cfg.SavePowerFR, 30);
    EXPECT_EQ(cfg.ABTest, 2);
    EXPECT_EQ(cfg.Country, "");

    const EngineCfg versionsOnly =
        EngineCfgReader::parse(R"({"CfgVersionCode":1,"ResVersionCode":2,"ABTest":0})");
    // Numbers absent from the text stay at 0, so a reader of these rates cannot tell a missing one
    // from a written 0.
    EXPECT_EQ(versionsOnly.FrameRate, 0);
    EXPECT_EQ(versionsOnly.SavePowerFR, 0);
}

TEST(EngineCfgParse, RefusesWhatIsNoRecord) {
    // Refused are empty text, an array at the top, a record that is cut off, and members whose
    // value has the wrong JSON type.
    for (const char* text : {"", "[]", "{\"ABTest\":", "{\"FrameRate\":\"fast\"}", "{\"VersionName\":4}"})
        EXPECT_ANY_THROW(EngineCfgReader::parse(text)) << text;
}

class EngineCfgReading : public support::Stage {
protected:
    /// Replaces the package's file, never the real one behind its link.
    void shipCfg(std::string_view text) {
        const auto file = packageFolder / "StreamingAssets" / EngineCfgReader::cfgPath;
        std::filesystem::remove(file);
        // Empty text writes no file after the removal, which is how a test gets the missing-file
        // case.
        if (!text.empty())
            packageFolder.write(
                (std::filesystem::path("StreamingAssets") / EngineCfgReader::cfgPath).string(), text);
    }

    engine::Node& worker = build(R"({"name": "Global"})");
};

struct Worker : engine::Component {};

TEST_F(EngineCfgReading, HandsTheRecordOverAFrameLater) {
    shipCfg(R"({"CfgVersionCode":5,"ABTest":2})");
    std::vector<std::optional<EngineCfg>> received;
    EngineCfgReader::instance().ReadCfg(
        &worker.add<Worker>(), [&](const std::optional<EngineCfg>& cfg) { received.push_back(cfg); });
    // The callback must not run inside ReadCfg itself, so callers cannot count on the record right
    // after the call.
    EXPECT_TRUE(received.empty());
    runFrames(3);
    ASSERT_EQ(received.size(), 1u);
    ASSERT_TRUE(received[0]);
    EXPECT_EQ(received[0]->CfgVersionCode, 5);
    EXPECT_EQ(received[0]->ABTest, 2);
}

TEST_F(EngineCfgReading, MissingOrDamagedFileGivesNothingAndSaysWhy) {
    for (const char* text : {"", "{\"ABTest\":"}) {
        shipCfg(text);
        std::vector<std::optional<EngineCfg>> received;
        EngineCfgReader::instance().ReadCfg(
            &worker.add<Worker>(), [&](const std::optional<EngineCfg>& cfg) { received.push_back(cfg); });
        runFrames(3);
        ASSERT_EQ(received.size(), 1u) << text;
        // Failure still calls back once, with an empty optional, so a waiting caller is released.
        // The reason goes to the log only.
        EXPECT_FALSE(received[0]);
        const std::vector<std::string> errors = log.takeErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Engine.cfg"), std::string::npos) << errors[0];
    }
}

TEST_F(EngineCfgReading, WorkerThatIsGoneReadsNothing) {
    shipCfg(R"({"ABTest":2})");
    int calls = 0;
    Worker& gone = worker.add<Worker>();
    // The reference is taken while the component lives and outlasts it. With its worker gone the
    // callback is never made, unlike a failed read, which reports an empty optional.
    engine::Ref<engine::Component> ref(&gone);
    gone.destroyNow();
    runFrames(1);
    EngineCfgReader::instance().ReadCfg(ref, [&](const std::optional<EngineCfg>&) { ++calls; });
    runFrames(3);
    EXPECT_EQ(calls, 0);
}

} // namespace
