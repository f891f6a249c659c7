// The seam between a level file's `pieces` list and the builders of the piece types.
#include <string>

#include <gtest/gtest.h>

#include "game/track/track_pieces.h"
#include "tests/core/core_fixture.h"

namespace {

// Takes the piece registry through its whole cycle in one test: a builder is registered under a
// type name, looked up, run for a piece and then replaced. Building passes the scene, the parent
// object, the context and the piece on to the builder, and returns whether the type was known.
struct TrackPiecesTest : ::testing::Test, core_test::CoreFixture {};

TEST_F(TrackPiecesTest, RegisteredTypeIsBuiltUnderTheLayoutAndUnknownTypeIsLeftOut) {
  engine::Scene& scene = empty_scene();
  engine::GameObject& layout = scene.create("Layout");
  game::register_track_piece("test-post", [](engine::Scene& s, engine::GameObject& parent, const game::PieceContext& at,
                                             const game::TrackPiece& p) {
    // Puts what the builder received into the object's name: height 3 and mode 2 give "post3 mode
    // 2", which the test can look up.
    s.create("post" + std::to_string(p.params.value("height", 0)) + " mode " + std::to_string(at.mode), &parent);
  });
  EXPECT_TRUE(game::has_track_piece("test-post"));
  EXPECT_FALSE(game::has_track_piece("test-unknown"));

  game::TrackPiece post{"test-post", {4.0f, 0.0f}, {{"type", "test-post"}, {"height", 3}}};
  EXPECT_TRUE(game::build_track_piece(scene, layout, {1, 2}, post));
  EXPECT_NE(layout.find("post3 mode 2"), nullptr) << "the builder reads the piece's own parameters and its mode";

  game::TrackPiece unknown{"test-unknown", {8.0f, 0.0f}, {{"type", "test-unknown"}}};
  // Counted beforehand, because the layout already holds the post.
  const std::size_t children = layout.child_count();
  EXPECT_FALSE(game::build_track_piece(scene, layout, {1, 2}, unknown));
  EXPECT_EQ(layout.child_count(), children);

  // A second registration of a type replaces the first.
  game::register_track_piece("test-post", [](engine::Scene& s, engine::GameObject& parent, const game::PieceContext&,
                                             const game::TrackPiece&) { s.create("replaced", &parent); });
  // The earlier post stays in the layout, so the check looks for a name that only the new builder
  // gives.
  EXPECT_TRUE(game::build_track_piece(scene, layout, {1, 2}, post));
  EXPECT_NE(layout.find("replaced"), nullptr);
}

}  // namespace
