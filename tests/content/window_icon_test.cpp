#include "engine/assets/asset_source.h"
#include "engine/render/resources/bitmap.h"
#include "support/stage.h"

#include <fmt/core.h>

// The window's icon as the package ships it: one picture for each size a desktop asks for, round, so that its
// corners are see-through and its middle is not.
namespace {

class WindowIconTest : public support::Stage {};

TEST_F(WindowIconTest, EachSizeIsSquareRoundAndSolidInTheMiddle) {
    for (const int size : {16, 32, 48, 256}) {
        const std::string file = fmt::format("UI/Icon/nockpoint_{}.png", size);
        const std::optional<std::string> bytes = engine::resources().read(file);
        ASSERT_TRUE(bytes) << file;
        const engine::Bitmap icon = engine::Bitmap::fromPng(*bytes);
        EXPECT_EQ(icon.width, size) << file;
        EXPECT_EQ(icon.height, size) << file;
        EXPECT_EQ(icon.at(0, 0).a, 0) << file << ": the bottom left corner";
        EXPECT_EQ(icon.at(size / 2 - 1, size / 2).a, 255) << file << ": the middle";
    }
}

} // namespace
