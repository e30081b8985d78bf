/*
 * Installs the packed archives for a chosen user and checks that the tables loaded afterwards
 * match that user's test group. The user id goes in through the environment, the install runs over
 * several frames, and only then are the local files read and the aiming parameters fetched.
 */
#include "data/data_core.h"
#include "data/install/copy_on_install.h"
#include "install_fixture.h"

#include <cstdlib>

namespace {

/// The packed game's own archives installed for a user, whose group the publisher's library gives by id.
class GroupTablesTest : public InstallStage {
protected:
    const QV::Data::AimConfigData& installFor(const char* userId) {
        setenv("VOMBRELSDK_USER_ID", userId, 1);
        DataCore& data = DataCore::Instance();
        Core::DCore = &data;
        EngineCfg cfg;
        cfg.ABTest = 2;
        cfg.CfgVersionCode = 5;
        data.setEngineCfg(cfg);
        EXPECT_FALSE(data.abVer()->Capital());

        bool finished = false;
        CopyOnInstall().ApplicationOn(
            worker, data, {}, [&finished] { finished = true; }, {}, [](const std::string&) {});
        // The install advances with the frames and reports through its callback. The limit of ten
        // frames turns a stalled install into a failed check instead of an endless loop.
        for (int frame = 0; frame < 10 && !finished; ++frame)
            runFrames();
        EXPECT_TRUE(finished);
        data.ReadLocalFile();
        EXPECT_TRUE(data.DataReady);
        return *data.getConfigProxy<AimParamProxy>()->defaultParam();
    }
};

TEST_F(GroupTablesTest, AUserOfGroupOneGetsThatGroupsTables) {
    // "A" is 65, odd.
    const QV::Data::AimConfigData& aiming = installFor("A");
    EXPECT_EQ(DataCore::Instance().abVer()->kindOfVersion(), 1);
    EXPECT_EQ(aiming.AimMethod, QV::Data::AimConfigData::AimMethods::Quendix);
    // Capital() is also false before the install, so the group number above is what shows that the
    // group was really set.
    EXPECT_FALSE(DataCore::Instance().abVer()->Capital());
}

TEST_F(GroupTablesTest, AUserOfGroupZeroGetsTheDefaults) {
    // "B" is 66, even, hence group 0.
    const QV::Data::AimConfigData& aiming = installFor("B");
    EXPECT_EQ(DataCore::Instance().abVer()->kindOfVersion(), 0);
    EXPECT_EQ(aiming.AimMethod, QV::Data::AimConfigData::AimMethods::Original);
    EXPECT_TRUE(DataCore::Instance().abVer()->Capital());
    EXPECT_TRUE(DataCore::Instance().abVer()->Shatter());
}

} // namespace
