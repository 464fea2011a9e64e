// Port to the platform's in-app purchase service: a catalogue of products, initialisation with a
// listener, the controller that looks products up and starts purchases, and the platform
// extensions (restoring earlier purchases where the platform offers it). Implementations call
// the listener on the main thread, never from inside the call that caused it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace unbroken {

enum class ProductType { Consumable, NonConsumable, Subscription };

// One product of the catalogue, with its id in each store ("AppleAppStore", "GooglePlay").
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::NonConsumable;
    std::map<std::string, std::string> storeSpecificIds;
};

struct ProductMetadata {
    double localizedPrice = 0;         // the price as a decimal number in the local currency
    std::string localizedPriceString;  // the price as the store writes it, e.g. "$1.99"
    std::string isoCurrencyCode;       // e.g. "USD"
};

struct StoreProduct {
    ProductDefinition definition;
    bool availableToPurchase = false;
    ProductMetadata metadata;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

// A purchase the service asks the game to deliver: new, or restored from an earlier one.
struct PurchaseEvent {
    StoreProduct purchasedProduct;
    // Handed back without a charge: a restore, or a purchase of a product already owned. A
    // purchase the game left pending is not restored when it is delivered again.
    bool restored = false;
};

// Pending: the game could not take the purchase in yet; the service keeps it and delivers it
// again later (at the latest when it next initialises) until the game answers Complete.
enum class PurchaseProcessingResult { Complete, Pending };

class StoreController {
  public:
    virtual ~StoreController() = default;
    // The product with that id, or null.
    virtual const StoreProduct* WithID(const std::string& productId) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Finishes a purchase the game answered with Pending.
    virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
};

// Restoring transactions, on platforms whose store does not hand them back by itself.
class RestoreExtension {
  public:
    virtual ~RestoreExtension() = default;
    // Restored purchases arrive through ProcessPurchase; the callback then tells whether the
    // restore ran.
    virtual void RestoreTransactions(std::function<void(bool)> callback) = 0;
};

class StoreExtensionProvider {
  public:
    virtual ~StoreExtensionProvider() = default;
    // Null where the platform restores purchases by itself.
    virtual RestoreExtension* GetRestoreExtension() = 0;
    virtual std::string PlatformName() const = 0;
};

class StoreListener {
  public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(StoreController& controller, StoreExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& purchase) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

class StoreService {
  public:
    virtual ~StoreService() = default;
    // Starts the service with the catalogue; the listener hears OnInitialized or
    // OnInitializeFailed. The listener must outlive the service's use of it.
    virtual void Initialize(StoreListener& listener, std::vector<ProductDefinition> products) = 0;
};

}  // namespace unbroken
