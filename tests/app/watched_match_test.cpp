/*
 * Serializes a tiny recorded match, hands its bytes to the shared importer, then begins one match
 * in watch mode and one in play mode. The importer is filled by the fixture, before either match
 * begins. The exporter's record and the player objects in the scene then show which way each match
 * went.
 */
#include "app/components.h"
#include "data/messages/kiln_protobuf.h"
#include "engine/scene/scene.h"
#include "gameplay/match/player_info.h"
#include "gameplay/match/shoot_view.h"
#include "gameplay/shooter/shooter.h"
#include "replay/watch_match_exporter.h"
#include "replay/watch_match_importer.h"
#include "replay/watch_match_player.h"
#include "support/stage.h"

namespace {

class WatchedMatchTest : public support::Stage {
protected:
    WatchedMatchTest() {
        registerGameComponents();
        ProMatch record;
        ProMatchBegin begin;
        begin.fid = 1;
        record.rec.emplace_back(begin);
        // This single round entry is what the test expects back as a MaxRound of 1.
        record.rec.emplace_back(ProRoundBegin{});
        const std::string bytes = QV::Protobuf::KilnProtobuf::serialize(record);
        WatchMatchImporter::getInstance().loadOneRec(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        build(R"({"name": "Rig", "components": {"Shooter": {}}})");
    }
};

TEST_F(WatchedMatchTest, OnlyAMatchInWatchModeIsPlayedFromTheRecordingAndItIsNotRecordedAgain) {
    PlayerInfo player;
    player.mode = GameMode::Watch;
    ShootView::screens.matchBegin(player, 3);
    const WatchMatchPlayer* owner = engine::scene::findFirst<WatchMatchPlayer>();
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->player().MaxRound(), 1);
    EXPECT_TRUE(WatchMatchExporter::getInstance().Record().rec.empty());

    player.mode = GameMode::Play;
    ShootView::screens.matchBegin(player, 3);
    // Still the one player from the watched match: play mode added none.
    EXPECT_EQ(engine::scene::findAll<WatchMatchPlayer>().size(), 1U);
    EXPECT_FALSE(WatchMatchExporter::getInstance().Record().rec.empty());
}

} // namespace
