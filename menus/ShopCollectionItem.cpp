// Shop row looks and actions. The purchase wait runs on the screen manager, so it survives the
// shop closing; it hides the row only while the row still shows the no-ads product, as the list
// may have recycled the cell for another row meanwhile.
#include "menus/ShopCollectionItem.h"

#include "config/GameSettings.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "menus/IQCollectionScroller.h"
#include "menus/ShopItemData.h"
#include "monetisation/AdsManager.h"
#include "monetisation/InAppManager.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserRecord.h"
#include "persistence/UserTable.h"
#include "screens/GameWindowAnimation.h"
#include "screens/WindowManager.h"
#include "services/AudioSettings.h"
#include "services/LocaleService.h"

namespace unbroken {
namespace {

// Fills a shop row from its data and runs the action behind the row's button. SetData dresses the
// cell, stores the product id and passes on to OnEnable, which either hides an owned no-ads row or
// asks for the price; Update repeats the price request until a ready store has answered. A click
// branches on the stored id: empty starts a rewarded video that ends in keys, the no-ads id starts
// a purchase plus a wait on the profile's flag, and other ids go straight to the store.
bool NoAdsOwned() {
    return UserDBManager::user && UserDBManager::user->Current().disableAds;
}

void AddKeysToProfile(int count) {
    if (UserDBManager::user) UserDBManager::user->AddKey(count);
}

// Elements left unset in the scene are skipped, so a row layout may lack some of them.
template <typename T>
void Show(const engine::Ref<T>& element, bool shown) {
    if (element) element->node().SetActive(shown);
}

engine::Task WaitForNoAdsPurchase(engine::Ref<ShopCollectionItem> row) {
    // Resumes on the profile's flag, not on a reply from the store, so the purchase counts once it
    // has been recorded.
    co_await engine::Until(NoAdsOwned);
    // Comes before the row check, so the banner goes away even when the row no longer exists.
    if (auto* ads = AdsManager::Instance) ads->HideBanner();
    if (!row || row->shopId() != InAppManager::NoAds) co_return;
    // The list is laid out again without the row, so the rows below move up into its place.
    if (auto* list = row->node().GetComponentInParent<IQCollectionScroller>())
        list->LoadData();
    else
        row->node().SetActive(false);
}

}  // namespace

void ShopCollectionItem::SetData(AbstractScrollableItemData* data) {
    // Null data or data of another kind gives null here and leaves the cell as it was.
    const auto* row = dynamic_cast<const ShopItemData*>(data);
    if (!row) return;
    using Row = ShopItemData;
    Show(hintIcon, row->leftIconType == Row::LeftIcon::Hint);
    Show(noAdsIcon, row->leftIconType == Row::LeftIcon::NoAds);
    if (description) {
        LocaleService* locale = LocaleService::Instance();
        // Plain text is shown as it is, while a string id goes through the locale service. Without
        // that service the id stays visible: "shop_x" becomes "[Error=shop_x]".
        description->text = !row->isDescriptionLocalized ? row->itemDescription
                            : locale                     ? locale->GetString(row->itemDescription)
                                                         : "[Error=" + row->itemDescription + "]";
        if (row->descriptionColor) description->color = *row->descriptionColor;
    }
    const bool hasDetail = !row->itemDetail.empty();
    if (detail) {
        LocaleService* locale = LocaleService::Instance();
        detail->text = !hasDetail ? std::string()
                       : locale   ? locale->GetString(row->itemDetail)
                                  : "[Error=" + row->itemDetail + "]";
        detail->node().SetActive(hasDetail);
    }
    // Set in both cases because cells are reused: y is 30 with a detail line and goes back to 0
    // without one.
    if (description) description->node().rect().anchoredPosition.y = hasDetail ? DetailLift : 0;
    const bool free = row->rightIconType == Row::RightIcon::Free;
    Show(watchAdIcon, free);
    Show(watchAdText, free);
    Show(priceText, !free);
    const bool freeFrame = row->strokeType == Row::Stroke::Free;
    Show(freeStroke, freeFrame);
    Show(paidStroke, !freeFrame);
    // The button belongs to the visible frame, so it has to be looked up again whenever the stroke
    // changes. It is null when that frame is not set.
    engine::Image* frame = freeFrame ? freeStroke.Get() : paidStroke.Get();
    _itemButton = frame ? frame->node().GetComponent<engine::Button>() : nullptr;
    _shopId = row->shopId;
    _pricedByStore = false;
    // The new id must be stored before this call, which decides by it whether to hide the row or
    // fetch its price.
    OnEnable();
}

void ShopCollectionItem::OnEnable() {
    if (_shopId == InAppManager::NoAds && NoAdsOwned()) {
        node().SetActive(false);
        return;
    }
    RefreshPrice();
}

void ShopCollectionItem::Update() {
    // Stops asking once a price came from a ready store. Video rows have no id and are passed
    // over.
    if (!_pricedByStore && !_shopId.empty() && InAppManager::IsInitialized()) RefreshPrice();
}

void ShopCollectionItem::RefreshPrice() {
    if (_shopId.empty()) return;
    // Before the store is ready the text still gets whatever GetPrice returns, and the flag stays
    // false so that Update tries again.
    _pricedByStore = InAppManager::IsInitialized();
    const std::string price = InAppManager::GetPrice(_shopId);
    if (priceText) priceText->text = price;
    engine::Log::Info("Getting " + _shopId + " " + price);
}

void ShopCollectionItem::OnItemClicked() {
    if (_shopId.empty())
        OnShowVideoClicked();
    else if (_shopId == InAppManager::NoAds)
        OnNoAdsClicked();
    else
        OnBuyClicked(_shopId);
}

void ShopCollectionItem::OnBuyClicked(const std::string& shopId) {
    if (auto* inApp = InAppManager::instance) inApp->BuyProductID(shopId);
}

void ShopCollectionItem::OnNoAdsClicked() {
    OnBuyClicked(InAppManager::NoAds);
    // The purchase is already requested at this point; without a screen manager just the wait is
    // missing, and OnEnable still hides the row later once the flag is set.
    if (WindowManager::instance)
        WindowManager::instance->StartTask(WaitForNoAdsPurchase(this));
    else
        engine::Log::Error("No screen manager to wait for the purchase on");
}

void ShopCollectionItem::OnShowVideoClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    AdsManager* ads = AdsManager::Instance;
    if (!ads) return;
    // The ads manager keeps the callback while the video plays, and the row may be destroyed in
    // that time, so it is held by a checked reference.
    engine::Ref<ShopCollectionItem> self = this;
    ads->ShowVideo(true, VideoSource, [self] {
        if (self) self->OnVideoWatched();
    });
}

// The video row grants the keys of a rewarded video, flown to the key counter.
void ShopCollectionItem::OnVideoWatched() {
    const int count = GameSettings::Instance().addKeyForReward;
    if (!hintAnimation) hintAnimation = node().GetComponentInParent<GameWindowAnimation>();
    if (!hintAnimation) {
        // With no animation to play, the keys are granted at once.
        OnKeyAnimationEnd(count);
        return;
    }
    engine::Ref<ShopCollectionItem> self = this;
    // Keys are added when the animation reports them landed. If the row is gone by then, they go
    // directly to the profile, so the reward does not depend on the shop staying open.
    hintAnimation->LaunchFlyKey(count, [self](int landed) {
        if (self)
            self->OnKeyAnimationEnd(landed);
        else
            AddKeysToProfile(landed);
    });
}

void ShopCollectionItem::OnKeyAnimationEnd(int count) {
    AddKeysToProfile(count);
}

}  // namespace unbroken
