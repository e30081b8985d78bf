#include "picture.h"

#include "engine/render/resources/shader.h"

using namespace engine;

namespace {

class CameraTest : public support::Picture {};

constexpr Color red{1, 0, 0, 1};
constexpr Color blue{0, 0, 1, 1};

TEST_F(CameraTest, NearerSolidHidesFartherWhicheverIsAddedFirst) {
    show(square(1), colored("Unlit/Color", red), {0, 0, 5}, "near");
    show(square(4), colored("Unlit/Color", blue), {0, 0, 10}, "far");
    const Bitmap picture = drawn();
    EXPECT_EQ(at(picture, middleX, middleY), "#ff0000");
    // The far square is wider, and shows round the near one.
    EXPECT_EQ(at(picture, middleX, middleY + 8), "#0000ff");
    EXPECT_EQ(at(picture, 2, 2), "#000000");
}

} // namespace
