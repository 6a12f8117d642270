/*
 * Builds the two places where the player meets the six items: the sliding drawer of use buttons in
 * a single-player match and the buy and upgrade rows of the menu's shop. Both draw on the same
 * ItemLook constants and are templates over the item's component type. Each widget puts that
 * component on its own object, creates empty labels and gives the component pointers to them, so
 * the numbers come from the item and not from here. Presses go back to the component through
 * OnItem. The shop rows read GameConfig while they are built, so it has to exist first.
 */
#include "content/ItemWidgets.h"

#include <string>
#include <type_traits>

#include "content/ScreenStyle.h"
#include "economy/Items.h"
#include "economy/Shop.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "match/GameConfig.h"

namespace content {
namespace {

using engine::AddButton;
using engine::AddImage;
using engine::AddLabel;
using engine::GameObject;
using engine::Image;
using engine::Placement;
using engine::Stack;
using engine::Text;
using engine::TextAlign;
using namespace engine::anchor;
using namespace style;

constexpr engine::Color kFace{0.13f, 0.16f, 0.24f, 0.9f};

// What the player reads about an item. `effect` is the efficiency template, with `{e}` where
// the configuration's placeholder goes; an item without one shows `effect` as it is and has
// no upgrade.
struct ItemLook {
  // Shown as the row's title and also used as the name of the button or row object, so rewording
  // it renames those objects too.
  const char* name;
  const char* icon;  // a sprite
  const char* effect;
  // When false, EffectTemplate leaves the text alone and ShopRow puts a note where the upgrade
  // button would be.
  bool upgrades = true;
};

// Health is the one item with a fixed effect, so its text has no {e}.
constexpr ItemLook kHealth{"Health", "HealthIcon", "Back to full health", false};
constexpr ItemLook kArrows{"Arrows", "ArrowIcon", "Loads {e} more into the bow"};
constexpr ItemLook kShield{"Shield", "ShieldIcon", "Shield for {e} s"};
constexpr ItemLook kIce{"Ice", "IceIcon", "Freezes the enemy for {e} s"};
constexpr ItemLook kHoming{"Homing arrow", "SuperArrowIcon", "Seeks its target for {e} s"};
constexpr ItemLook kRain{"Arrow rain", "ArrowRainIcon", "Rains arrows for {e} s"};

// The authored efficiency text: the look's template with the configured placeholder.
std::string EffectTemplate(const ItemLook& look) {
  std::string text = look.effect;
  if (!look.upgrades) return text;
  // The looks are written with {e} so that they do not depend on the configured placeholder.
  // "Shield for {e} s" keeps its words and only the three characters of {e} are swapped. A second
  // {e} in a text would stay as it is.
  const std::string& placeholder = GameConfig::instance()->shop.efficiencyPredicate;
  if (const size_t at = text.find("{e}"); at != std::string::npos) text.replace(at, 3, placeholder);
  return text;
}

Image& Icon(GameObject& parent, const Placement& place, const char* sprite) {
  Image& icon = AddImage(parent, "Icon", place, kInk);
  icon.setSprite(engine::Sprite::Find(sprite));
  // The picture lies over its button or row, and as a raycast target it would catch the presses
  // meant for what is behind it.
  icon.raycastTarget = false;
  return icon;
}

// A coin beside a number, on the right of `parent`; the number is returned.
Text& CoinLabel(GameObject& parent, const char* name, float fontSize, const engine::Color& color) {
  // Offsets place centres, so the coin covers 10 to 34 units in from the right edge and the number
  // 40 to 120. The two do not touch, however long the parent is.
  AddImage(parent, "Coin", {.anchor = kRight, .offset = {-22.f, 0.f}, .size = {24.f, 24.f}}, kGold,
           engine::ShapeKind::Circle)
      .raycastTarget = false;
  return AddLabel(parent, name, {.anchor = kRight, .offset = {-80.f, 0.f}, .size = {80.f, 40.f}},
                  "", {.fontSize = fontSize, .color = color, .align = TextAlign::Right});
}

// The type_identity_t keeps the method out of template deduction, so T comes from the item alone.
// Methods inherited from a base class then convert to T's member pointer; otherwise the two
// deduced types would clash and the call would not compile.
template <typename T>
std::function<void()> OnItem(T& item, std::type_identity_t<void (T::*)()> action) {
  // The button may outlive the item, so the callback holds a Ref and does nothing once the item is
  // gone.
  engine::Ref<T> self = &item;
  return [self, action] {
    if (T* i = self.get()) (i->*action)();
  };
}

// ---- The single-player drawer.

constexpr glm::vec2 kUseSize{88.f, 88.f};
constexpr float kDrawerPadding = 12.f, kDrawerGap = 10.f;
// Has to equal the number of UseButton calls in BuildItemDrawer, because the drawer's width is
// worked out from it.
constexpr int kDrawerItems = 6;
// Comes to 24 + 6 * 88 + 5 * 10 = 602 wide and 88 + 24 = 112 tall.
constexpr glm::vec2 kDrawerSize{
    kDrawerPadding * 2.f + kUseSize.x * kDrawerItems + kDrawerGap * (kDrawerItems - 1),
    kUseSize.y + kDrawerPadding * 2.f};
// Open, the drawer sits just above the bottom edge; shut, just below it, only its tab showing.
constexpr float kDrawerX = 16.f + kDrawerSize.x * 0.5f;
// With a height of 112 this is 8 + 56 = 64, which puts the drawer's lower edge 8 units above the
// screen's.
constexpr float kDrawerOpenY = 8.f + kDrawerSize.y * 0.5f;
// Comes to -58, so the drawer's upper edge is 2 units below the screen's and no sliver of it
// shows.
constexpr float kDrawerShutY = -kDrawerSize.y * 0.5f - 2.f;
constexpr float kSlideSeconds = 0.35f;

// One use button: the item's picture, its price below and its stock in a badge. Price and
// stock are the only labels, and the screen turns them around when the view is mirrored.
template <typename T>
void UseButton(GameObject& drawer, const Stack::Slot& slot, const ItemLook& look, Group& player) {
  Image& face = AddImage(drawer, look.name, slot.Place(0.f, kUseSize.y), kFace);
  GameObject& go = face.gameObject();
  engine::Button& button = go.AddComponent<engine::Button>();
  Icon(go, {.offset = {0.f, 10.f}, .size = {54.f, 54.f}}, look.icon);
  T& item = go.AddComponent<T>();
  // Uses from the drawer are made on behalf of this group.
  item.buyer = &player;
  item.priceText =
      &AddLabel(go, "Price", {.anchor = kBottom, .offset = {0.f, 14.f}, .size = {80.f, 26.f}}, "",
                {.fontSize = 22.f, .color = kGold});
  Image& badge = AddImage(go, "Stock badge",
                          {.anchor = kTopRight, .offset = {-6.f, -6.f}, .size = {32.f, 32.f}},
                          kAction, engine::ShapeKind::Circle);
  // The badge overlaps the button's corner, where it would otherwise take the press.
  badge.raycastTarget = false;
  item.currentStock =
      &AddLabel(badge.gameObject(), "Stock", Placement::Fill(), "", {.fontSize = 20.f});
  button.onClick.Add(OnItem(item, &T::UseItem));
}

// Gives the drawer its two slides and tells the shop their names. The end event leads back to the
// shop, which learns that way that a slide has finished.
void DrawerClips(GameObject& drawer, Shop& shop) {
  auto& clips = drawer.AddComponent<engine::ClipPlayer>();
  auto slide = [](const char* name, float y) {
    engine::AnimationClip clip;
    clip.name = name;
    clip.length = kSlideSeconds;
    clip.ease = engine::ClipEase::Smooth;
    // Has to match the name given to SetEventHandler below, or the shop is never told that the
    // slide ended.
    clip.endEvent = "OnAnimationComplete";
    // No start value is given: the track names only where the drawer ends up. The x stays at
    // kDrawerX, so the movement is purely vertical.
    clip.tracks.push_back({.path = "",
                           .property = engine::ClipProperty::Position,
                           .from = std::nullopt,
                           .to = {kDrawerX, y, 0.f, 0.f}});
    return clip;
  };
  clips.AddClip(slide("OpenShop", kDrawerOpenY));
  clips.AddClip(slide("CloseShop", kDrawerShutY));
  // These have to repeat the names of the clips added above, since the shop refers to its slides
  // by name.
  shop.openShop = "OpenShop";
  shop.closeShop = "CloseShop";
  engine::Ref<Shop> self = &shop;
  clips.SetEventHandler("OnAnimationComplete", [self] {
    if (Shop* s = self.get()) s->OnAnimationComplete();
  });
}

// ---- The menu's shop rows.

constexpr float kRowHeight = 58.f, kRowWidth = 1030.f;
constexpr float kRowGap = 8.f;

// A button with its caption on the left and a coin and a number on the right; the number is
// returned.
Text& PriceButton(GameObject& row, const Stack::Slot& slot, const char* caption,
                  const engine::Color& color, std::function<void()> onClick,
                  engine::Button** button) {
  engine::ButtonParts parts =
      AddButton(row, slot.Place(0.f, 50.f), caption, color, std::move(onClick), {.fontSize = 26.f});
  parts.caption.alignment = TextAlign::Left;
  // The caption fills the button with a margin of 16 and reads from the left, which leaves the
  // right side to the coin and the number.
  Placement::Fill(16.f).ApplyTo(*parts.caption.GetComponent<engine::RectTransform>());
  // Only a caller that needs the button itself passes a place for it; the Buy button passes null.
  if (button) *button = &parts.button;
  // On a coloured button the number reads in the caption's white.
  return CoinLabel(parts.image.gameObject(), "Price", 26.f, kInk);
}

template <typename T>
void ShopRow(engine::Panel& shop, const ItemLook& look) {
  GameObject& row = AddImage(shop.card(), look.name,
                             shop.AddRow(kRowHeight, kRowGap).Place(0.f, kRowWidth), kChip)
                        .gameObject();
  T& item = row.AddComponent<T>();
  // The columns take 48 + 360 + 100 + 180 + 240 = 928, with four gaps of 18 and a padding of 14 at
  // each end: 1028 of the row's 1030 units. Widening a column means taking the space from another.
  Stack across(Stack::Axis::Across, 14.f, 18.f);
  Icon(row, across.Next(48.f).Place(0.f, 48.f), look.icon);
  const Stack::Slot words = across.Next(360.f);
  // The name covers -2 to 28 around the row's middle and the effect line -28 to -2, so the two
  // lines meet without overlapping and fit the 58 high row.
  AddLabel(row, "Name", words.Place(13.f, 30.f), look.name,
           {.fontSize = 28.f, .align = TextAlign::Left});
  Text& effect = AddLabel(row, "Efficiency", words.Place(-15.f, 26.f), EffectTemplate(look),
                          {.fontSize = 21.f, .color = kNote, .align = TextAlign::Left});
  const Stack::Slot stock = across.Next(100.f);
  AddLabel(row, "Stock caption", stock.Place(14.f, 24.f), "In stock",
           {.fontSize = 18.f, .color = kNote});
  item.currentStock = &AddLabel(row, "Stock", stock.Place(-12.f, 30.f), "", {.fontSize = 28.f});
  item.priceText =
      &PriceButton(row, across.Next(180.f), "Buy", kAction, OnItem(item, &T::BuyAndUsing), nullptr);
  // The column is taken before the check, so the note for an item without upgrades stands in line
  // with the other rows' buttons.
  const Stack::Slot upgrade = across.Next(240.f);
  if (!look.upgrades) {
    AddLabel(row, "No upgrade", upgrade.Place(0.f, 26.f), "No upgrade",
             {.fontSize = 21.f, .color = kNote});
    // Leaving here keeps the item's efficiency, upgradeCostText and upgradeButton at their
    // defaults, so code that uses them has to allow for an item without upgrades.
    return;
  }
  // The label already holds the sentence with the configured placeholder in it, and the item gets
  // the label itself to work on.
  item.efficiency = &effect;
  item.upgradeCostText =
      &PriceButton(row, upgrade, "Upgrade", kQuiet, OnItem(item, &T::Upgrade), &item.upgradeButton);
}

}  // namespace

// The drawer is created at its shut position, to agree with the tab's first picture. The buttons
// and the tab are its children, so a slide only has to move the one object.
void BuildItemDrawer(GameObject& controlSide, Group& player) {
  Image& tray = AddImage(
      controlSide, "Item drawer",
      {.anchor = kBottomLeft, .offset = {kDrawerX, kDrawerShutY}, .size = kDrawerSize}, kChip);
  GameObject& drawer = tray.gameObject();
  Shop& shop = drawer.AddComponent<Shop>();
  DrawerClips(drawer, shop);

  Stack across(Stack::Axis::Across, kDrawerPadding, kDrawerGap);
  // The order of these calls is the order of the buttons from left to right, as each call to Next
  // takes the following slot.
  UseButton<HealthItem>(drawer, across.Next(kUseSize.x), kHealth, player);
  UseButton<ArrowItem>(drawer, across.Next(kUseSize.x), kArrows, player);
  UseButton<ShieldItem>(drawer, across.Next(kUseSize.x), kShield, player);
  UseButton<IceItem>(drawer, across.Next(kUseSize.x), kIce, player);
  UseButton<SuperArrowItem>(drawer, across.Next(kUseSize.x), kHoming, player);
  UseButton<ArrowRainItem>(drawer, across.Next(kUseSize.x), kRain, player);

  // The tab above the drawer's left end: its picture says what a press does.
  Image& tab = AddImage(drawer, "Drawer tab",
                        {.anchor = kTopLeft, .offset = {56.f, 24.f}, .size = {88.f, 48.f}}, kChip);
  // The tab covers the 48 units directly above the drawer, so when the drawer is shut it still
  // shows from -2 to 46 at the screen's edge and can be pressed.
  tab.gameObject().AddComponent<engine::Button>().onClick.Add(OnItem(shop, &Shop::ToggleShop));
  shop.openSprite = engine::Sprite::Find("DrawerOpen");
  shop.closeSprite = engine::Sprite::Find("DrawerClose");
  Image& status =
      AddImage(tab.gameObject(), "Status", {.offset = {0.f, 2.f}, .size = {40.f, 30.f}}, kInk);
  status.raycastTarget = false;
  // The drawer starts shut, so the first press opens it and the tab begins with the open picture.
  status.setSprite(shop.openSprite);
  shop.shopStatus = &status;
}

// Rows are added from top to bottom in call order, the same order as in the drawer. A new item
// needs a look and a call in both builders.
void BuildShopRows(engine::Panel& shop) {
  ShopRow<HealthItem>(shop, kHealth);
  ShopRow<ArrowItem>(shop, kArrows);
  ShopRow<ShieldItem>(shop, kShield);
  ShopRow<IceItem>(shop, kIce);
  ShopRow<SuperArrowItem>(shop, kHoming);
  ShopRow<ArrowRainItem>(shop, kRain);
}

}  // namespace content
