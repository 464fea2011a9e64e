// Purchases, restores, prices and the no-ads flag.
#include "monetisation/InAppManager.h"

#include <exception>

#include "engine/Log.h"
#include "monetisation/AnalyticsService.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"

namespace unbroken {

// Connects to the store once the user database is ready, then turns the store's callbacks into
// profile changes, analytics reports and events. OnInitialized keeps the controller and extensions
// that buying, restoring and price look-ups depend on; until then those calls end early. Both
// pointers are static and so shared between components. A purchase leaves through BuyProductID and
// comes back later through ProcessPurchase, which must save the no-ads flag before it answers
// Complete.
InAppManager* InAppManager::instance = nullptr;
StoreController* InAppManager::m_StoreController = nullptr;
StoreExtensionProvider* InAppManager::m_StoreExtensionProvider = nullptr;

namespace {

// Null while there is no user table, so callers check the result before they read or change the
// record.
UserRecord* User() {
    return UserDBManager::user ? &UserDBManager::user->Current() : nullptr;
}

}  // namespace

void InAppManager::Awake() {
    instance = this;
}

void InAppManager::Start() {
    StartTask(WaitForUserDatabase());
}

void InAppManager::OnDestroy() {
    // A newer component may already have taken over the static pointer; only the current holder
    // clears it.
    if (instance == this) instance = nullptr;
    // Clears the shared pointers only if they came from this component's own service. If another
    // component has connected since, its controller differs from the one kept here and stays in
    // use.
    if (!_controller || m_StoreController != _controller) return;
    m_StoreController = nullptr;
    m_StoreExtensionProvider = nullptr;
}

engine::Task InAppManager::WaitForUserDatabase() {
    co_await engine::Until([] { return UserDBManager::WasInited(); });
    if (!m_StoreController) InitializePurchasing();
}

void InAppManager::InitializePurchasing() {
    // The second test covers the time between the request and the store's answer, when
    // IsInitialized is still false and another call would register the listener twice.
    if (IsInitialized() || _initializing) return;
    if (!store) {
        engine::Log::Error("InAppManager: no purchase service");
        return;
    }
    ProductDefinition noAds;
    noAds.id = NoAds;
    noAds.type = ProductType::NonConsumable;
    noAds.storeSpecificIds = {{"AppleAppStore", NoAdsAppStore}, {"GooglePlay", NoAdsGooglePlay}};
    _initializing = true;
    store->Initialize(*this, {noAds});
}

bool InAppManager::IsInitialized() {
    return m_StoreController && m_StoreExtensionProvider;
}

bool InAppManager::IsRestoreSupported() {
    return IsInitialized() && m_StoreExtensionProvider->GetRestoreExtension();
}

void InAppManager::OnInitialized(StoreController& controller, StoreExtensionProvider& extensions) {
    _initializing = false;
    engine::Log::Info("OnInitialized: Completed!");
    m_StoreController = &controller;
    m_StoreExtensionProvider = &extensions;
    _controller = &controller;
}

void InAppManager::OnInitializeFailed(InitializationFailureReason reason) {
    // Clearing the flag lets a later call to InitializePurchasing try again; nothing here retries
    // by itself.
    _initializing = false;
    engine::Log::Info(std::string("OnInitializeFailed InitializationFailureReason:") +
                      ToString(reason));
}

void InAppManager::BuyProductID(const std::string& productId) {
    try {
        if (!IsInitialized()) {
            engine::Log::Info("BuyProductID FAIL. Not initialized.");
            return;
        }
        const StoreProduct* product = m_StoreController->WithID(productId);
        if (!product || !product->availableToPurchase) {
            engine::Log::Info(
                "BuyProductID: FAIL. Not purchasing product, either is not found or is not "
                "available for purchase");
            return;
        }
        engine::Log::Info("Purchasing product asychronously: '" + product->definition.id + "'");
        m_StoreController->InitiatePurchase(product->definition.id);
        // Raised only once the request has been handed over: the early returns and an exception
        // from the store skip it. The outcome arrives separately, through ProcessPurchase or
        // OnPurchaseFailed.
        onPurchaseInit.Invoke();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("BuyProductID: FAIL. Exception during purchase. ") +
                           e.what());
    }
}

PurchaseProcessingResult InAppManager::ProcessPurchase(const PurchaseEvent& purchase) {
    const StoreProduct& product = purchase.purchasedProduct;
    const std::string& id = product.definition.id;
    engine::Log::Info("ProcessPurchase: PASS. Product: '" + id + "'");
    const UserRecord* user = User();
    // Must be read before DisableAds runs, because that call sets the same flag and a first
    // purchase would then look already owned and go unreported.
    const bool alreadyOwned = id == NoAds && user && user->disableAds;
    if (id == NoAds && !DisableAds()) {
        // The grant never reached the profile: the store keeps the purchase and delivers it
        // again, so it is neither lost nor granted (and counted) twice.
        engine::Log::Error("ProcessPurchase: '" + id + "' could not be saved, left pending");
        return PurchaseProcessingResult::Pending;
    }
    // Only money that changed hands now is revenue: not a restore, not a product already held.
    if (auto* analytics = AnalyticsService::instance;
        analytics && !purchase.restored && !alreadyOwned)
        analytics->Transaction(id, product.metadata.isoCurrencyCode,
                               static_cast<float>(product.metadata.localizedPrice), id);
    // Raised for restored and already owned products too, since they were also delivered; only the
    // revenue report leaves them out.
    onPurchaseCompleted.Invoke();
    return PurchaseProcessingResult::Complete;
}

void InAppManager::OnPurchaseFailed(const StoreProduct&, PurchaseFailureReason) {
    onPurchaseFailed.Invoke();
}

void InAppManager::RestorePurchases() {
    if (!IsInitialized()) {
        engine::Log::Info("RestorePurchases FAIL. Not initialized.");
        return;
    }
    RestoreExtension* restore = m_StoreExtensionProvider->GetRestoreExtension();
    if (!restore) {
        engine::Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = " +
                          m_StoreExtensionProvider->PlatformName());
        // Without a restore extension there is nothing to wait for, so the restore is recorded as
        // done at once.
        if (UserRecord* user = User()) {
            user->restoredIap = true;
            UserDBManager::SaveRecord(*user);
        }
        return;
    }
    engine::Log::Info("RestorePurchases started ...");
    // The callback captures nothing and looks the profile up when it runs, so it does not depend
    // on this component still existing.
    restore->RestoreTransactions([](bool result) {
        engine::Log::Info(std::string("RestorePurchases continuing: ") +
                          (result ? "True" : "False") +
                          ". If no further messages, no purchases available to restore.");
        if (UserRecord* user = User()) {
            // Records whether the restore ran, not whether it found anything: a run with no
            // earlier purchases still stores true.
            user->restoredIap = result;
            UserDBManager::SaveRecord(*user);
        }
    });
}

std::string InAppManager::GetPrice(const std::string& code) {
    // An empty text means no price is known, either because the store is not connected or because
    // it has no such product.
    if (!m_StoreController) return "";
    const StoreProduct* product = m_StoreController->WithID(code);
    return product ? product->metadata.localizedPriceString : "";
}

bool InAppManager::DisableAds() {
    UserRecord* user = User();
    if (!user) return false;
    user->disableAds = true;
    // ProcessPurchase relies on this result: false keeps the purchase pending. Repeating the call
    // for an owner just saves the same flag again.
    return UserDBManager::SaveRecord(*user);
}

}  // namespace unbroken
