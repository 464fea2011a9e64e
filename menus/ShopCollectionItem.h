// One row of the shop: its icon, description and price or video badge, and a frame that is the
// row's button. The no-ads row buys the product and waits for the profile's flag; the video row
// grants keys once the video's reward arrives.
#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/AbstractScrollableItem.h"

namespace unbroken {

class GameWindowAnimation;

class ShopCollectionItem : public AbstractScrollableItem {
  public:
    // How far the description rises when a detail line sits under it.
    static constexpr float DetailLift = 30;
    static constexpr const char* VideoSource = "shop_hint_x1";

    engine::Ref<engine::Image> hintIcon;
    engine::Ref<engine::Image> noAdsIcon;
    engine::Ref<engine::Text> description;
    // A smaller line under the description for rows that carry one; the description moves up
    // to make room for it.
    engine::Ref<engine::Text> detail;
    engine::Ref<engine::Image> watchAdIcon;
    engine::Ref<engine::Text> watchAdText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Image> freeStroke;  // each frame carries a button
    engine::Ref<engine::Image> paidStroke;
    // The flying key of the screen the shop is on; found among the row's parents when not set.
    engine::Ref<GameWindowAnimation> hintAnimation;

    void SetData(AbstractScrollableItemData* data) override;
    // The action of the frame in use, by the row's product id.
    void OnItemClicked();
    void OnBuyClicked(const std::string& shopId);
    void OnNoAdsClicked();
    void OnShowVideoClicked();
    void OnVideoWatched();
    void OnKeyAnimationEnd(int count);

    void OnEnable() override;
    // A row shown before the store was ready takes its price once the store is.
    void Update() override;

    const std::string& shopId() const { return _shopId; }
    engine::Button* itemButton() const { return _itemButton.Get(); }

  private:
    void RefreshPrice();

    std::string _shopId;
    bool _pricedByStore = false;  // the price shown came from a ready store
    engine::Ref<engine::Button> _itemButton;
};

}  // namespace unbroken
