/*
 * Checks how DataCore hands out its proxies, fills them from the tables in the writable folder and
 * settles the user's group from an EngineCfg. The tests write small tables into
 * ReadWritePath/Config and call ReadLocalFile, which reads them in a fixed order; the failure test
 * relies on Bow coming before FieldData and FieldData before Sound. DataReady tells whether a run
 * has got through.
 */
#include "data/data_core.h"

#include "support/stage.h"

#include <cstdlib>
#include <filesystem>

namespace {

using namespace QV::Data;

class Registry : public support::Stage {
protected:
    std::string install(std::string_view name, std::string_view bytes) const {
        return dataFolder.write("ReadWritePath/Config/" + std::string(name), bytes).string();
    }

    template <class Row>
    void installRow(std::string_view name, int id) const {
        // One row with nothing but its ID set is enough, since the tests look rows up by key.
        ProFamily<Row> family;
        family.F.emplace_back().ID = id;
        install(name, QV::Protobuf::KilnProtobuf::serializeProtoObject(family));
    }
};

TEST_F(Registry, HandsOutEachProxyOnlyUnderItsOwnSource) {
    const DataCore data;
    ASSERT_NE(data.getConfigProxy<BowCfgProxy>(), nullptr);
    EXPECT_EQ(data.getConfigProxy<BowCfgProxy>(DataSource::FromNetwork), nullptr);
    // FromBoth is no wildcard: the source has to be the one the proxy is registered under.
    EXPECT_EQ(data.getConfigProxy<BowCfgProxy>(DataSource::FromBoth), nullptr);
    EXPECT_EQ(data.getNetworkProxy<BowCfgProxy>(), nullptr);
    ASSERT_NE(data.getNetworkProxy<PlayerProxy>(), nullptr);
    EXPECT_EQ(data.getConfigProxy<PlayerProxy>(), nullptr);
    EXPECT_FALSE(data.DataReady);
}

TEST_F(Registry, MissingTablesLeaveTheirProxiesEmptyAndTheDataReady) {
    installRow<ProBowCfg>("Bow.cfg", 100);
    DataCore data;
    data.ReadLocalFile();
    EXPECT_TRUE(data.DataReady);
    EXPECT_TRUE(data.getConfigProxy<BowCfgProxy>()->ContainsKey(100));
    EXPECT_TRUE(data.getConfigProxy<SoundProxy>()->getKey().empty());
    // Key 2 is present although the test installs no table for this proxy.
    EXPECT_TRUE(data.getConfigProxy<ArmCfgProxy>()->ContainsKey(2));
}

TEST_F(Registry, TableThatCannotBeOpenedEndsTheReadingInTheDefinitionsOrder) {
    installRow<ProBowCfg>("Bow.cfg", 100);
    installRow<ProSoundCfg>("Sound.cfg", 7);
    // A folder in the table's place exists but cannot be read as a file. That stops the run, while
    // a missing table is passed over.
    std::filesystem::create_directories(dataFolder / "ReadWritePath/Config/FieldData.cfg");
    DataCore data;
    data.ReadLocalFile();
    EXPECT_FALSE(data.DataReady);
    EXPECT_TRUE(data.getConfigProxy<BowCfgProxy>()->ContainsKey(100)) << "read before";
    EXPECT_FALSE(data.getConfigProxy<SoundProxy>()->ContainsKey(7)) << "not read after";
    // Taking the errors also empties the list, so the count at the end sees just the last failure.
    const std::vector<std::string> errors = log.takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("FieldData.cfg"), std::string::npos) << errors[0];

    // A later run that gets through reads them all; one that fails again leaves the flag as it was.
    std::filesystem::remove(dataFolder / "ReadWritePath/Config/FieldData.cfg");
    data.ReadLocalFile();
    EXPECT_TRUE(data.DataReady);
    EXPECT_TRUE(data.getConfigProxy<SoundProxy>()->ContainsKey(7));
    std::filesystem::remove(dataFolder / "ReadWritePath/Config/Bow.cfg");
    std::filesystem::create_directories(dataFolder / "ReadWritePath/Config/Bow.cfg");
    data.ReadLocalFile();
    // True here means that some run has succeeded, not that the latest one did.
    EXPECT_TRUE(data.DataReady);
    EXPECT_EQ(log.takeErrors().size(), 1u);
}

TEST_F(Registry, EngineCfgSettlesTheGroupWhoseTablesAreRead) {
    // The ASCII bytes of "A" add up to 65, which is group 1 of 2.
    setenv("VOMBRELSDK_USER_ID", "A", 1);
    DataCore data;
    // There is no group until setEngineCfg brings the group count.
    EXPECT_EQ(data.abVer(), nullptr);
    EngineCfg cfg;
    cfg.ABTest = 2;
    cfg.CfgVersionCode = 12;
    data.setEngineCfg(cfg);
    ASSERT_NE(data.abVer(), nullptr);
    EXPECT_EQ(data.abVer()->kindOfVersion(), 1);
    // The group is also kept in a static, outside this DataCore.
    EXPECT_EQ(ConfigBase::curVersion, 1);
    EXPECT_EQ(data.engCfg().CfgVersionCode, 12);
}

} // namespace
