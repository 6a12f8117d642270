// Local and world poses, re-parenting, and lookups through the hierarchy.

#include <glm/gtc/epsilon.hpp>

#include "TestWorld.h"

using namespace testing_support;

namespace {

class Transforms : public TestWorld {};

// Compares each component within 0.0001, because poses that went through rotations carry rounding
// errors and would fail an exact comparison.
bool Near(glm::vec3 a, glm::vec3 b) {
  return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

TEST_F(Transforms, WorldPoseComposesParents) {
  auto& parent = Make("p");
  auto& child = Make("c");
  child.transform().SetParent(&parent.transform(), false);
  parent.transform().setPosition({1, 2, 0});
  parent.transform().setEulerAngles({0, 0, 90});
  parent.transform().setLocalScale({2, 2, 2});
  child.transform().setLocalPosition({1, 0, 0});
  // The local (1, 0, 0) is scaled to (2, 0, 0), turned 90 degrees about z to (0, 2, 0), then
  // shifted by the parent's (1, 2, 0) to give (1, 4, 0).
  EXPECT_TRUE(Near(child.transform().position(), {1, 4, 0}));
  EXPECT_NEAR(child.transform().eulerAngles().z, 90.f, 1e-3f);
  EXPECT_TRUE(Near(child.transform().lossyScale(), {2, 2, 2}));
  child.transform().setPosition({0, 0, 0});
  // The same steps undone in reverse: the offset (-1, -2, 0) turns back to (-2, 1, 0) and is
  // halved to (-1, 0.5, 0).
  EXPECT_TRUE(Near(child.transform().localPosition(), {-1, 0.5f, 0}));
}

TEST_F(Transforms, ChangesBelowAMovedParentAreSeen) {
  auto& parent = Make("p");
  auto& child = Make("c");
  child.transform().SetParent(&parent.transform(), false);
  // Read once before the parent moves, so that a world pose remembered from this call would show
  // up as stale in the checks below.
  EXPECT_TRUE(Near(child.transform().position(), {0, 0, 0}));
  parent.transform().setPosition({3, 0, 0});
  EXPECT_TRUE(Near(child.transform().position(), {3, 0, 0}));
  parent.transform().Translate({0, 1, 0});
  EXPECT_TRUE(Near(child.transform().position(), {3, 1, 0}));
}

TEST_F(Transforms, SetParentKeepsTheWorldPoseUnlessAskedNotTo) {
  auto& parent = Make("p");
  parent.transform().setPosition({5, 5, 0});
  parent.transform().setEulerAngles({0, 180, 0});
  auto& a = Make("a");
  a.transform().setPosition({1, 1, 0});
  // By default the world pose is kept and the local one recomputed: the offset (-4, -4, 0), turned
  // back about y, becomes the local position (4, -4, 0).
  a.transform().SetParent(&parent.transform());
  EXPECT_TRUE(Near(a.transform().position(), {1, 1, 0}));
  auto& b = Make("b");
  b.transform().setPosition({1, 1, 0});
  b.transform().SetParent(&parent.transform(), false);
  // Here (1, 1, 0) is kept as the local position instead: mirrored to (-1, 1, 0), then added to
  // (5, 5, 0).
  EXPECT_TRUE(Near(b.transform().position(), {4, 6, 0}));  // y-flip mirrors x
  a.transform().SetParent(nullptr);
  EXPECT_TRUE(Near(a.transform().position(), {1, 1, 0}));
  EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST_F(Transforms, ChildrenKeepTheirOrder) {
  auto& parent = Make("p");
  auto& a = Make("a");
  auto& b = Make("b");
  auto& c = Make("c");
  for (auto* go : {&a, &b, &c}) go->transform().SetParent(&parent.transform());
  // Turns the order a, b, c into b, c, a.
  a.transform().SetAsLastSibling();
  EXPECT_EQ(parent.transform().GetChild(0), &b.transform());
  EXPECT_EQ(parent.transform().GetChild(2), &a.transform());
  EXPECT_EQ(a.transform().GetSiblingIndex(), 2u);
  EXPECT_EQ(parent.transform().Find("c"), &c.transform());
  // Putting a parent under its own child would close a loop in the hierarchy, so the call throws.
  EXPECT_THROW(parent.transform().SetParent(&a.transform()), std::invalid_argument);
}

TEST_F(Transforms, EulerAnglesRoundTrip) {
  for (glm::vec3 e : {glm::vec3(0, 0, 45), glm::vec3(0, 180, 0), glm::vec3(10, 20, 30)}) {
    glm::vec3 back = engine::QuatToEuler(engine::EulerToQuat(e));
    // Compares rotations rather than angles, since different Euler triples can describe the same
    // rotation.
    EXPECT_TRUE(engine::Approximately(engine::EulerToQuat(back), engine::EulerToQuat(e)));
  }
  // Angles come back without a negative sign: -90 reads as 270.
  EXPECT_NEAR(engine::QuatToEuler(engine::EulerToQuat({0, 0, -90})).z, 270.f, 1e-3f);
}

class Marker : public engine::Component {};

TEST_F(Transforms, LookupsInChildrenAndParents) {
  auto& root = Make("root");
  auto& mid = Make("mid");
  auto& leaf = Make("leaf");
  mid.transform().SetParent(&root.transform());
  leaf.transform().SetParent(&mid.transform());
  auto& marker = leaf.AddComponent<Marker>();
  // Makes the leaf below inactive too, so the marker is found only when inactive objects are asked
  // for.
  mid.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &marker);
  std::vector<Marker*> all;
  root.GetComponentsInChildren(all, true);
  EXPECT_EQ(all.size(), 1u);
  // With a second marker at the root, the upward search has two candidates: the nearest wins if
  // inactive objects count, otherwise the first active one.
  auto& top = root.AddComponent<Marker>();
  EXPECT_EQ(leaf.GetComponentInParent<Marker>(true), &marker);
  EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &top);  // the inactive leaf itself is skipped
  EXPECT_EQ(root.GetComponent<engine::Transform>(), &root.transform());
}

TEST_F(Transforms, ARefReadsAsEmptyOnceItsObjectIsDestroyed) {
  auto& go = Make("doomed");
  engine::Ref<engine::GameObject> ref(&go);
  engine::Ref<Marker> marker(&go.AddComponent<Marker>());
  engine::Ref<engine::GameObject> copy = ref;
  engine::Destroy(go);
  EXPECT_TRUE(ref);  // destruction waits for the end of the frame
  // From here go is gone and must not be touched; only the refs can still be asked, and the copy
  // and the component's ref empty as well.
  Step(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(copy);
  EXPECT_FALSE(marker);
  EXPECT_EQ(marker.get(), nullptr);
}

}  // namespace
