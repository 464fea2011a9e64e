// The game's purchase component: connects to the in-app purchase service once the profile is
// loaded, starts purchases and restores, answers price look-ups, and sets the profile's no-ads
// flag when the "noads" purchase is confirmed. Everything else reacts to that flag.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Task.h"
#include "monetisation/StoreService.h"

namespace unbroken {

class InAppManager : public engine::Component, public StoreListener {
  public:
    static InAppManager* instance;
    static StoreController* m_StoreController;
    static StoreExtensionProvider* m_StoreExtensionProvider;

    static constexpr const char* NoAds = "noads";
    static constexpr const char* NoAdsAppStore = "noads";
    static constexpr const char* NoAdsGooglePlay = "noads";

    // Set before the component starts. The service is not owned and must outlive it.
    StoreService* store = nullptr;

    engine::Event<> onPurchaseInit;       // a purchase was started
    engine::Event<> onPurchaseCompleted;  // a purchase was delivered
    engine::Event<> onPurchaseFailed;     // the service reported a failed purchase

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitializePurchasing();
    static bool IsInitialized();
    // Whether the platform's store restores purchases on request (the restore button's offer).
    static bool IsRestoreSupported();
    void BuyProductID(const std::string& productId);
    void RestorePurchases();
    static std::string GetPrice(const std::string& code);
    // Sets and saves the no-ads flag; false when there is no profile or the save failed.
    static bool DisableAds();

    void OnInitialized(StoreController& controller, StoreExtensionProvider& extensions) override;
    void OnInitializeFailed(InitializationFailureReason reason) override;
    PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& purchase) override;
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override;

  private:
    engine::Task WaitForUserDatabase();
    bool _initializing = false;
    StoreController* _controller = nullptr;  // what this component's service handed over
};

}  // namespace unbroken
