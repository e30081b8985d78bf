#include "data/tables/json_rows.h"
#include "framework/compression/zip_class.h"
#include "support/stage.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

// The two A/B groups as the package ships them: group 0, which a player gets by default, tracks its arrows
// and has the shop and shatter mode; group 1 has neither the shop nor shatter mode, and aims another way.
namespace {

namespace fs = std::filesystem;
using QV::Data::AimConfigData;
using QV::Data::JsonLine;

class AbGroupsTest : public support::Stage {
protected:
    AbGroupsTest() {
        if (!UnZipClass::UnZip((packageFolder / "StreamingAssets/ReadWritePath.zip").string(),
                               dataFolder.path().string()))
            throw std::runtime_error("the package holds no readable tables");
    }

    /// The aiming row of the tables that a group plays: the defaults, with the group's own laid over them.
    AimConfigData aimRowOf(const std::string& folder) {
        std::istringstream lines(dataFolder.read("ReadWritePath/" + folder + "/AimParam.cfg"));
        for (std::string line; std::getline(lines, line);)
            if (AimConfigData row = JsonLine<AimConfigData>::parse(line); row.ID == 1)
                return row;
        ADD_FAILURE() << "no aiming row 1 in " << folder;
        return {};
    }
};

TEST_F(AbGroupsTest, GroupZeroHasTrackingTheShopAndShatterAndGroupOneNeitherAndAnotherAim) {
    std::ifstream engine(packageFolder / "StreamingAssets/ReadWritePath/Config/Engine.cfg");
    std::stringstream text;
    text << engine.rdbuf();
    EXPECT_THAT(text.str(), testing::HasSubstr("\"ABTest\": 2"));

    const AimConfigData first = aimRowOf("Config");
    EXPECT_TRUE(first.IsTrack);
    EXPECT_TRUE(first.CapitalSys);
    EXPECT_TRUE(first.ShatterSys);

    const AimConfigData second = aimRowOf("v1");
    EXPECT_FALSE(second.CapitalSys);
    EXPECT_FALSE(second.ShatterSys);
    EXPECT_NE(second.AimMethod, first.AimMethod);
    // A finger drags the eye itself, which follows it smoothly.
    EXPECT_EQ(second.AimMethod, AimConfigData::AimMethods::Quendix);
    EXPECT_TRUE(second.IsTrack) << "what the group leaves out it keeps from the defaults";
}

} // namespace
