/*
 * Unpacks the shipped tables, reads the bow and arrow rows, and builds each piece they name from
 * its template to check it in the running engine. Some checks read nodes, clips and materials
 * directly; others draw a frame against magenta and count the sampled pixels that are not
 * background. For the view in the hand, inHand must come first, because it sets the scene, eye and
 * arm pointers that draw and the test itself go on to use.
 */
#include "app/components.h"
#include "data/messages/kiln_protobuf.h"
#include "data/messages/table_rows.h"
#include "engine/animation/animation.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/template.h"
#include "engine/core/enum_names.h"
#include "engine/math/rotation.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/bitmap.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/shader.h"
#include "engine/scene/scene.h"
#include "framework/compression/zip_class.h"
#include "framework/quality/renderer_gather.h"
#include "gameplay/equipment/bow.h"
#include "gameplay/magic_num.h"
#include "support/named_node.h"
#include "support/stage.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <vector>

// Every bow and arrow that the tables name, as the package ships them: each loads with the nodes and
// clips that the shooter and the shop look for, wears its material in every tier's variant, and sits in
// the archer's hand without hiding what the crosshair is on.
namespace {

using namespace engine;
using support::named;

/// The variants of a piece's material, with the shader that each is drawn with.
const std::vector<std::pair<Material_Feature, std::string_view>> variants{
    {Material_Feature::PBR, "Equipment/PBR"},
    {Material_Feature::MOBILESPEC, "Equipment/MobileSpec"},
    {Material_Feature::MOBILEDIFF, "Equipment/MobileDiffuse"}};

/// What a bow and the arm cover, of the aim's disc and of the lower right quarter, where the hand is, and
/// how many pixels of the right edge above the sleeve they touch, where a limb would be cut off.
struct Cover {
    float middle = 0;
    float corner = 0;
    // A count of sampled rows, not a share like the other two: a limb crossing 40 pixel rows at
    // the edge adds about 10.
    int rightEdge = 0;
};

class BowsTest : public support::Stage {
protected:
    BowsTest() {
        host.device.windowSize = {540, 960};
        registerGameComponents();
        const std::filesystem::path archive = packageFolder / "StreamingAssets/ReadWritePath.zip";
        // The tables must be unpacked before table can read them. Throwing here fails the test,
        // where empty lists would let the loops over bows and arrows pass without checking
        // anything.
        if (!UnZipClass::UnZip(archive.string(), dataFolder.path().string()))
            throw std::runtime_error("the package holds no readable tables");
        bows = KilnProtobuf::deserializeProtoObj<ProBowFamilly>(table("Bow")).F;
        arrows = KilnProtobuf::deserializeProtoObj<ProArrowCfgFamilly>(table("Arrow")).F;
    }

    std::string table(const std::string& name) {
        return dataFolder.read("ReadWritePath/Config/" + name + ".cfg");
    }

    // A ResourceName of X gives Prefabs/Bow/X/X, as folder and template share the name.
    static std::string bowTemplate(const ProBowCfg& row) {
        return fmt::format("Prefabs/Bow/{0}/{0}", row.ResourceName);
    }

    static std::string arrowTemplate(const ProArrowCfg& row) {
        return fmt::format("Prefabs/Arrow/{0}/{0}", row.ResourceName);
    }

    Node& made(const std::string& path, Node* parent = nullptr) {
        return build(fmt::format(R"({{"name": "made", "template": "{}"}})", path), parent);
    }

    /// The shooting scene's eye, with its arm camera, and the bow root, with the arm on it and the bow in
    /// its hand as the shooter mounts them, before a magenta sky. The rest of the scene sleeps.
    Node& inHand(const ProBowCfg& row) {
        scene = &build(R"({"name": "scene", "position": [0, 5, 0]})");
        Node& asleep = build(R"({"name": "asleep", "active": false, "children": [
            {"name": "shoot", "template": "UnPack/ShootScene"}]})");
        // Both parts must leave the sleeping scene before it is destroyed, or they would go with
        // it. They keep their local pose, so under the new root, which is raised 5 units, they
        // have the same offsets as under their old parents.
        for (const char* part : {"Eye", "BowRoot"})
            named(asleep, part).setParent(scene, Keep::LocalPose);
        asleep.destroyNow();
        eye = &named(*scene, "Eye").require<Camera>();
        eye->clearFlags = ClearFlags::Color;
        // This is the magenta that isSky looks for, so the colour and those thresholds must change
        // together.
        eye->backgroundColor = Color{1, 0, 1, 1};
        arm = &build(R"({"name": "arm", "template": "Prefabs/Arm/Arm"})", &named(*scene, "BowRoot"));
        Node& bow = made(bowTemplate(row), &named(*arm, "weapon_mount"));
        bow.setLocalRotation(fromEuler(Vec3(0, -90, -90)));
        bow.setLocalPosition(Vec3(0));
        const Layer armLayer = Layer::named("Arm");
        // Runs after the bow is mounted, so that the bow's nodes get the arm's layer too. Done
        // earlier, it would leave the bow on its own layers, and the cameras could treat it
        // differently from the arm.
        arm->forEach([&](Node& each) { each.setLayer(armLayer); });
        return bow;
    }

    /// Draws the bow and zooms the eye in, as aiming does.
    void draw(Node& bow) {
        // The bow and the arm each have a pull clip, started together so that hand and string move
        // as one. The field of view changes at once, and the second that follows lets the clips
        // run before anything is measured.
        named(bow, "anim_node").require<Animation>().play("pull");
        arm->require<Animation>().play("pull");
        eye->fieldOfView = MagicNum::DRAW_CAMERA_FOV;
        runSeconds(1);
    }

    /// Draws a frame, kept as a picture when NOCKPOINT_PICTURES names a folder.
    Bitmap frame(const std::string& picture) {
        // Drawing is switched on for a single frame and off again; the saved picture and the
        // returned bitmap both come from it.
        host.drawing = true;
        runFrames(1);
        host.drawing = false;
        if (const char* folder = std::getenv("NOCKPOINT_PICTURES"))
            render::savePicture(fmt::format("{}/{}.png", folder, picture));
        return render::lastFrame();
    }

    // Leaves some slack about pure magenta: 250, 10, 245 is still sky, while a blended edge pixel
    // such as 200, 60, 200 counts as covered.
    static bool isSky(const Pixel& seen) { return seen.r > 240 && seen.g < 20 && seen.b > 240; }

    /// Which pixels the bow covers, of every fourth row and column.
    static std::vector<bool> outline(const Bitmap& frame) {
        std::vector<bool> covers;
        // A frame of 540 by 960 gives 135 by 240 samples, 32400 in all, stored row by row. Two
        // outlines can be compared index by index only if their frames have the same size.
        for (int y = 0; y < frame.height; y += 4)
            for (int x = 0; x < frame.width; x += 4)
                covers.push_back(!isSky(frame.at(x, y)));
        return covers;
    }

    Cover covered(const std::string& picture) {
        const Bitmap frame = this->frame(picture);
        int middle = 0, middleCovered = 0, corner = 0, cornerCovered = 0, rightEdge = 0;
        for (int y = 0; y < frame.height; y += 4)
            for (int x = 0; x < frame.width; x += 4) {
                const int covers = isSky(frame.at(x, y)) ? 0 : 1;
                // A disc of a fifth of the width about the aim, where the targets are.
                if (std::hypot(x - frame.width / 2, y - frame.height / 2) < frame.width / 5.0) {
                    ++middle;
                    middleCovered += covers;
                }
                // Rows count up from the bottom, so a y below half the height is in the lower
                // half.
                if (x > frame.width / 2 && y < frame.height / 2) {
                    ++corner;
                    cornerCovered += covers;
                }
                // Only the last sampled column passes the test on x: 536 in a width of 540, 448 in
                // one of 450. The bottom quarter of the rows is left out, since the sleeve may
                // cross the edge there.
                if (x + 4 >= frame.width && y > frame.height / 4)
                    rightEdge += covers;
            }
        // The cast comes before the division, which between integers would give 0 for anything
        // short of full cover.
        return {static_cast<float>(middleCovered) / middle, static_cast<float>(cornerCovered) / corner,
                rightEdge};
    }

    std::vector<ProBowCfg> bows;
    std::vector<ProArrowCfg> arrows;
    // inHand sets these three, and they point into the nodes it builds. They hold until scene is
    // destroyed, and the next inHand sets them afresh.
    Node* scene = nullptr;
    Camera* eye = nullptr;
    Node* arm = nullptr;
};

TEST_F(BowsTest, TheShopHasTenBowsAndTheArrowsOfThreeOfThem) {
    std::vector<int> bowIds, arrowIds;
    for (const ProBowCfg& row : bows)
        bowIds.push_back(row.ID);
    for (const ProArrowCfg& row : arrows)
        arrowIds.push_back(row.ID);
    // The bows must be exactly these, in this order; the arrows may come in any order and include
    // others.
    EXPECT_THAT(bowIds, testing::ElementsAre(100, 200, 300, 400, 500, 600, 700, 800, 900, 1000));
    EXPECT_THAT(arrowIds, testing::IsSupersetOf({100, 500, 600, 700}));
    for (const ProBowCfg& row : bows) {
        EXPECT_LT(row.MoveMinX, 0) << row.ID;
        EXPECT_GT(row.MoveMaxX, 0) << row.ID;
        // A range of -3 to 3 spans 6 and passes; -4 to 3 spans 7 and fails.
        EXPECT_LE(row.MoveMaxX - row.MoveMinX, 6) << row.ID << ": the aim may not swing past the field";
    }
}

TEST_F(BowsTest, EachBowHasItsArrowNodeAndItsClipsAndItsStringDrawsTheArrowBack) {
    for (const ProBowCfg& row : bows) {
        SCOPED_TRACE(row.ResourceName);
        Node& bow = made(bowTemplate(row));
        runFrames(1);
        const Bow* marked = bow.get<Bow>();
        ASSERT_NE(marked, nullptr) << "the shop finds the clips through the bow's Bow";
        ASSERT_NE(marked->animNode(), nullptr);
        Animation& clips = *marked->animNode();
        for (const char* clip : {"idle", "pull", "shake", "shoot"})
            EXPECT_NE(clips.state(clip), nullptr) << clip;
        Node& mount = named(bow, row.ArrowNodeName);
        // Rest and grip are taken before the clip starts, as the reference for the drawn and the
        // released bow.
        const float rest = mount.position().z;
        const Vec3 grip = named(bow, "grip").position();
        clips.play("pull");
        runSeconds(1);
        EXPECT_LT(mount.position().z, rest - 0.8f) << "drawn, the string comes back";
        EXPECT_LT(glm::distance(named(bow, "grip").position(), grip), 1e-4f)
            << "and the grip stays in the hand";
        clips.play("shoot");
        runSeconds(1);
        EXPECT_NEAR(mount.position().z, rest, 0.01f) << "after the shot the string is at rest again";
        bow.destroyNow();
    }
}

TEST_F(BowsTest, EachArrowHasItsHeadTailAndCentreAndSitsOnItsBowsString) {
    for (const ProArrowCfg& row : arrows) {
        SCOPED_TRACE(row.ResourceName);
        Node& arrow = made(arrowTemplate(row));
        runFrames(1);
        const Vec3 head = named(arrow, row.HeadNodeName).position();
        const Vec3 tail = named(arrow, row.HeadTailName).position();
        EXPECT_GT(head.z - tail.z, 1.5f) << "the head is ahead of the tail";
        EXPECT_LT(glm::distance(named(arrow, row.CenterNodeName).position(), (head + tail) / 2.0f), 0.01f);
        EXPECT_NE(arrow.require<Animation>().state("Arrow_Rotate"), nullptr);
        arrow.destroyNow();
    }
    // The shop shows these three bows with their own arrow on the string.
    for (int id : {500, 600, 700}) {
        SCOPED_TRACE(id);
        const auto bowRow = std::ranges::find(bows, id, &ProBowCfg::ID);
        const auto arrowRow = std::ranges::find(arrows, id, &ProArrowCfg::ID);
        ASSERT_NE(bowRow, bows.end());
        ASSERT_NE(arrowRow, arrows.end());
        Node& bow = made(bowTemplate(*bowRow));
        Node& arrow = made(arrowTemplate(*arrowRow), &named(bow, bowRow->ArrowNodeName));
        runFrames(1);
        EXPECT_LT(
            glm::distance(named(arrow, arrowRow->HeadTailName).position(), named(bow, "nock").position()),
            0.06f);
    }
}

TEST_F(BowsTest, EveryBowAndArrowWearsItsOwnMaterialInEachVariant) {
    std::vector<std::string> pieces;
    pieces.reserve(bows.size() + arrows.size());
    for (const ProBowCfg& row : bows)
        pieces.push_back(bowTemplate(row));
    for (const ProArrowCfg& row : arrows)
        if (row.ID != 100) // The first arrow wears the shared gear of the first arm.
            pieces.push_back(arrowTemplate(row));
    for (const std::string& piece : pieces)
        for (const auto& [variant, shader] : variants) {
            SCOPED_TRACE(fmt::format("{} {}", piece, engine::enumName(variant)));
            // A fresh piece for each variant, so that the material found comes from this
            // ApplyMaterial and not from the one before.
            Node& made = this->made(piece);
            RendererGather* gather = made.getInChildren<RendererGather>(Search::All);
            ASSERT_NE(gather, nullptr);
            ASSERT_TRUE(gather->Fit_Renderer);
            gather->ApplyMaterial(variant);
            runFrames(2);
            const std::shared_ptr<Material> worn = gather->Fit_Renderer->sharedMaterial();
            ASSERT_NE(worn, nullptr);
            const std::string name = std::string(piece.substr(piece.rfind('/') + 1));
            EXPECT_EQ(worn->name(), fmt::format("{}_{}", name, engine::enumName(variant)));
            ASSERT_NE(worn->shader, nullptr);
            EXPECT_EQ(worn->shader->name(), shader);
            made.destroyNow();
        }
}

TEST_F(BowsTest, TheTenBowsDifferInOutlineSeenFromTheSide) {
    // The shop shows a bow side on, as this eye sees it, with its own arrow or else the first one.
    build(R"({"name": "eye", "position": [-5.4, 0, -0.3], "rotation": [0, 90, 0], "components": {"Camera": {
        "fieldOfView": 46, "clearFlags": "Color", "backgroundColor": "#ff00ff"}}})");
    std::vector<std::pair<std::string, std::vector<bool>>> outlines;
    for (const ProBowCfg& row : bows) {
        SCOPED_TRACE(row.ResourceName);
        Node& bow = made(bowTemplate(row));
        const auto own = std::ranges::find(arrows, row.ID, &ProArrowCfg::ID);
        made(arrowTemplate(own != arrows.end() ? *own : arrows.front()), &named(bow, row.ArrowNodeName));
        runFrames(1);
        outlines.emplace_back(row.ResourceName, outline(frame(fmt::format("{}_side", row.ResourceName))));
        named(bow, "anim_node").require<Animation>().play("pull");
        runSeconds(1);
        // The drawn bow is not compared; this frame only serves the saved pictures.
        frame(fmt::format("{}_side_drawn", row.ResourceName));
        bow.destroyNow();
    }
    for (std::size_t a = 0; a < outlines.size(); ++a)
        for (std::size_t b = a + 1; b < outlines.size(); ++b) {
            int either = 0, one = 0;
            for (std::size_t i = 0; i < outlines[a].second.size(); ++i) {
                // Here either counts the samples that at least one bow covers, and one those that
                // exactly one covers. With 1000 and 300 the ratio is 0.3, which passes; identical
                // outlines give 0. Dividing by the covered samples, not the whole frame, keeps the
                // empty background from drowning the difference.
                either += outlines[a].second[i] || outlines[b].second[i] ? 1 : 0;
                one += outlines[a].second[i] != outlines[b].second[i] ? 1 : 0;
            }
            EXPECT_GT(static_cast<float>(one) / either, 0.25f)
                << outlines[a].first << " and " << outlines[b].first << " look alike";
        }
}

TEST_F(BowsTest, NoBowHidesWhatTheCrosshairIsOnAtRestOrDrawnOnAnyScreen) {
    for (const IVec2& window : {IVec2(540, 960), IVec2(450, 1050), IVec2(768, 1024)})
        for (const ProBowCfg& row : bows) {
            SCOPED_TRACE(fmt::format("{} on {}x{}", row.ResourceName, window.x, window.y));
            host.device.windowSize = window;
            Node& bow = inHand(row);
            runFrames(1);
            const std::string picture = fmt::format("{}_{}x{}", row.ResourceName, window.x, window.y);
            const Cover rest = covered(picture + "_rest");
            EXPECT_EQ(rest.middle, 0.0f);
            EXPECT_GT(rest.corner, 0.08f) << "the bow is on screen, at the lower right";
            EXPECT_EQ(rest.rightEdge, 0) << "and whole";
            // The rest pose has to be measured first, because nothing here undoes the pull or the
            // zoom.
            draw(bow);
            const Cover drawn = covered(picture + "_drawn");
            EXPECT_EQ(drawn.middle, 0.0f);
            EXPECT_GT(drawn.corner, 0.08f);
            EXPECT_EQ(drawn.rightEdge, 0);
            // With the arm's camera off, an empty corner shows that the bow and arm reach the
            // screen through that camera alone, so the eye's zoom does not enlarge them.
            named(*scene, "ArmCamera").require<Camera>().setEnabled(false);
            EXPECT_EQ(covered(picture + "_eye").corner, 0.0f) << "the zooming eye leaves the arm out";
            // The bow hangs from the arm under scene, so this removes it as well before the next
            // one is built.
            scene->destroyNow();
        }
}

} // namespace
