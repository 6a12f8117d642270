// Which enter events each pairing of body kinds and trigger flags produces.

#include <box2d/b2_body.h>

#include "PhysicsFixture.h"

namespace testing_support {
namespace {

using engine::Physics;

// Puts bodies into the physics world, steps it and compares the journal their contact logs write
// with the exact list of enter events expected. One parameterised test runs a table of body kinds,
// trigger flags and ignored layers; the tests after it cover bodies that stay apart, the order of
// events and a collider on a child object. Whole journals are compared, so a missing, repeated or
// reordered event fails a test just as a wrong one does.
enum class Expect { None, Trigger, Collision };

struct Pairing {
  Kind a;
  bool triggerA;
  Kind b;
  bool triggerB;
  bool layersIgnored;
  Expect expect;
};

std::string KindName(Kind k) {
  return k == Kind::Dynamic ? "Dynamic" : k == Kind::Kinematic ? "Kinematic" : "Static";
}

// Builds a name from the inputs alone, so {D, T, K, X, true, ...} becomes
// "DynamicTrigger_KinematicSolid_Ignored". GoogleTest needs unique names, so two rows that differ
// only in the expected result would clash.
std::string PairingName(const ::testing::TestParamInfo<Pairing>& info) {
  const Pairing& p = info.param;
  return KindName(p.a) + (p.triggerA ? "Trigger" : "Solid") + "_" + KindName(p.b) +
         (p.triggerB ? "Trigger" : "Solid") + (p.layersIgnored ? "_Ignored" : "");
}

class ContactTable : public PhysicsTest, public ::testing::WithParamInterface<Pairing> {};

TEST_P(ContactTable, EnterFiresOnceOnBothSides) {
  const Pairing& p = GetParam();
  if (p.layersIgnored) Physics::IgnoreLayerCollision(3, 4);
  auto& a = Body("a", p.a, p.triggerA, {0.f, 0.f});
  auto& b = Body("b", p.b, p.triggerB, {0.6f, 0.2f});
  // Layers are set before the first step, so an ignored pair is already ignored when its overlap
  // could first be noticed.
  a.setLayer(3);
  b.setLayer(4);
  // Five steps rather than one, so that an enter event repeated on later steps would lengthen the
  // journal.
  Step(5);

  // Stays empty for Expect::None, which makes the comparison demand silence.
  Journal expected;
  if (p.expect == Expect::Trigger) expected = {"a.trigger:b", "b.trigger:a"};
  if (p.expect == Expect::Collision) expected = {"a.collision:b", "b.collision:a"};
  EXPECT_EQ(journal_, expected);
}

constexpr Kind D = Kind::Dynamic, K = Kind::Kinematic, S = Kind::Static;
constexpr bool T = true, X = false;  // trigger, solid

INSTANTIATE_TEST_SUITE_P(
    Physics, ContactTable,
    ::testing::Values(
        // Solid pairs collide when one side is dynamic.
        Pairing{D, X, D, X, false, Expect::Collision},
        Pairing{D, X, K, X, false, Expect::Collision},
        Pairing{D, X, S, X, false, Expect::Collision}, Pairing{K, X, K, X, false, Expect::None},
        Pairing{K, X, S, X, false, Expect::None}, Pairing{S, X, S, X, false, Expect::None},
        // Either side a trigger: trigger enter, through Box2D when one side is dynamic...
        Pairing{D, T, D, X, false, Expect::Trigger}, Pairing{D, T, K, X, false, Expect::Trigger},
        Pairing{D, X, S, T, false, Expect::Trigger}, Pairing{D, T, D, T, false, Expect::Trigger},
        // ...and through the binding's own pass when neither is.
        Pairing{K, T, K, X, false, Expect::Trigger}, Pairing{K, X, K, T, false, Expect::Trigger},
        Pairing{K, T, S, X, false, Expect::Trigger}, Pairing{S, T, K, X, false, Expect::Trigger},
        Pairing{K, T, K, T, false, Expect::Trigger},
        // Two colliders without rigid bodies are scenery to each other.
        Pairing{S, T, S, X, false, Expect::None}, Pairing{S, T, S, T, false, Expect::None},
        // The layer matrix holds for every route.
        Pairing{D, X, S, X, true, Expect::None}, Pairing{D, T, K, X, true, Expect::None},
        Pairing{K, T, K, X, true, Expect::None}),
    PairingName);

TEST_F(PhysicsTest, PairsApartFireNothing) {
  Body("a", Kind::Kinematic, true, {0.f, 0.f});
  Body("b", Kind::Dynamic, false, {1.2f, 0.f});
  Step(3);
  EXPECT_TRUE(journal_.empty());
}

TEST_F(PhysicsTest, EventsComeInColliderOrderWhateverThePlaces) {
  // Three triggers overlapping one kinematic block; made in an order unlike their places.
  Body("block", Kind::Kinematic, false, {0.f, 0.f}, {4.f, 1.f});
  Body("right", Kind::Kinematic, true, {1.5f, 0.f});
  Body("left", Kind::Kinematic, true, {-1.5f, 0.f});
  // The only dynamic one: its pair goes through Box2D while the other two take the binding's own
  // pass, yet its events must still come last, as it was made last.
  Body("middle", Kind::Dynamic, true, {0.f, 0.f});
  Step();
  Journal expected = {"block.trigger:right", "right.trigger:block",  "block.trigger:left",
                      "left.trigger:block",  "block.trigger:middle", "middle.trigger:block"};
  EXPECT_EQ(journal_, expected);
}

TEST_F(PhysicsTest, BodyObjectHearsOfChildColliderContacts) {
  auto& body = Make("body");
  body.AddComponent<engine::Rigidbody>().setIsKinematic(true);
  body.AddComponent<ContactLog>(journal_, "body");
  auto& limb = Make("limb");
  limb.transform().SetParent(&body.transform());
  limb.transform().setLocalPosition({2.f, 0.f, 0.f});
  // The limb has no Rigidbody of its own, so its collider attaches to the one on the parent.
  limb.AddComponent<engine::BoxCollider>();
  limb.AddComponent<ContactLog>(journal_, "limb");
  Body("arrow", Kind::Kinematic, true, {2.3f, 0.f});
  Step();
  EXPECT_EQ(Col(limb).attachedRigidbody(), &Rb(body));
  // The limb hears first, then the object holding the body; the arrow is told of the limb, whose
  // collider it touched, and not of the body.
  Journal expected = {"limb.trigger:arrow", "body.trigger:arrow", "arrow.trigger:limb"};
  EXPECT_EQ(journal_, expected);
}

}  // namespace
}  // namespace testing_support
