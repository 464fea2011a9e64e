// Local stand-in for the in-app purchase service. It initialises after a short delay; a purchase
// opens a small confirmation overlay drawn by the engine with Buy and Cancel buttons; Buy
// completes it (or fails it, when the store is set to decline payments), Cancel fails it as
// cancelled by the user. Owned non-consumable products are remembered in a small JSON file so
// that a restore in a later run hands them back; so are purchases the game answered Pending,
// which are delivered again whenever the store initialises, until the game completes them. Listener
// calls are queued and delivered from Update, so every one arrives on the main thread and never
// inside the call that caused it.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Object.h"
#include "monetisation/StoreService.h"

namespace unbroken {

struct LocalStoreSettings {
    double initDelay = 0.5;        // seconds until the store reports it is ready
    bool available = true;         // false: initialisation fails as purchasing unavailable
    bool declinePayments = false;  // Buy fails the purchase as a declined payment
    bool supportsRestore = true;   // false: like a platform that restores by itself
    double price = 1.99;
    std::string priceText = "$1.99";
    std::string currency = "USD";
    std::string platformName = "LinuxPlayer";
};

class LocalStore : public engine::Component,
                   public StoreService,
                   public StoreController,
                   public StoreExtensionProvider,
                   public RestoreExtension {
  public:
    static constexpr const char* OverlayName = "StoreOverlay";

    // `purchasesFile`: where owned products are kept; empty keeps them in memory only.
    LocalStore(LocalStoreSettings settings, std::string purchasesFile);

    void Update() override;

    void Initialize(StoreListener& listener, std::vector<ProductDefinition> products) override;

    const StoreProduct* WithID(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& productId) override;

    RestoreExtension* GetRestoreExtension() override {
        return _settings.supportsRestore ? this : nullptr;
    }
    std::string PlatformName() const override { return _settings.platformName; }
    void RestoreTransactions(std::function<void(bool)> callback) override;

    // The confirmation overlay and its buttons, for players and for scripts; null without one.
    engine::Node* overlay() const;
    void ConfirmPurchase();
    void CancelPurchase();
    // The system's back action while the confirmation is up cancels the purchase, as a store's
    // sheet does. False without a confirmation.
    bool OnBack();

    // Products bought so far (read from the file at initialisation).
    const std::set<std::string>& owned() const { return _owned; }
    const std::vector<std::string>& pending() const { return _pending; }
    LocalStoreSettings& settings() { return _settings; }

  private:
    double Now() const;
    void Post(std::function<void()> event);
    void Deliver(const StoreProduct& product, bool restored);
    bool IsPending(const std::string& productId) const;
    void SetPending(const std::string& productId, bool pending);
    void Fail(const StoreProduct& product, PurchaseFailureReason reason);
    void BuildOverlay(const StoreProduct& product);
    void CloseOverlay();
    bool ReadOwned();
    bool WriteOwned() const;

    LocalStoreSettings _settings;
    std::string _file;
    StoreListener* _listener = nullptr;
    bool _initialising = false;
    double _initDue = 0;
    std::vector<StoreProduct> _products;
    std::set<std::string> _owned;
    std::vector<std::string> _pending;  // delivered, answered Pending, not yet completed
    // A purchases file that did not read was met in this run (what it held is not known, so
    // restores report failure), and it could not be moved aside (so it is not written over).
    bool _metUnreadable = false;
    bool _unreadableInPlace = false;
    std::optional<std::string> _confirming;
    std::deque<std::function<void()>> _events;
    engine::Ref<engine::Node> _overlay;
};

}  // namespace unbroken
