// The local store: catalogue, confirmation overlay, purchases file and queued listener calls.
#include "platform/services/LocalStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "common/JsonField.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/services/DurableFile.h"

namespace unbroken {
namespace {

engine::Node& Box(engine::Node& parent, const char* name, engine::Vec2 at, engine::Vec2 size) {
    engine::Node& node = parent.AddChild(name);
    node.rect().sizeDelta = size;
    node.rect().anchoredPosition = at;
    return node;
}

engine::Text& Label(engine::Node& parent, const char* name, const std::string& text, float size,
                    engine::Vec2 at, engine::Color color) {
    // The box is 720 wide under any parent and 1.6 times the font size high, so a size of 60 gets
    // a height of 96.
    auto& label = Box(parent, name, at, {720, size * 1.6f}).AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    return label;
}

engine::Button& PillButton(engine::Node& parent, const char* name, const std::string& caption,
                           engine::Vec2 at, engine::Color background, engine::Color ink) {
    engine::Node& node = Box(parent, name, at, {320, 132});
    auto& panel = node.AddComponent<engine::Image>();
    panel.color = background;
    // Half the height of 132, which makes the ends full half circles. Change both together.
    panel.cornerRadius = 66;
    Label(node, "Label", caption, 52, {0, 0}, ink).bold = true;
    return node.AddComponent<engine::Button>();
}

}  // namespace

LocalStore::LocalStore(LocalStoreSettings settings, std::string purchasesFile)
    : _settings(std::move(settings)), _file(std::move(purchasesFile)) {}

double LocalStore::Now() const {
    return engine::Engine::Current()->time.time;
}

// Queues a call for Update. Listener results go through here, so a purchase or restore call
// returns to the game before its outcome is reported.
void LocalStore::Post(std::function<void()> event) {
    _events.push_back(std::move(event));
}

// Takes the catalogue and starts the delay after which Update reports the outcome. The listener is
// kept by pointer and has to outlive its use here. The purchases file is read now because Update
// delivers the pending purchases again right after it reports success.
void LocalStore::Initialize(StoreListener& listener, std::vector<ProductDefinition> products) {
    _listener = &listener;
    _products.clear();
    for (auto& definition : products) {
        StoreProduct product;
        product.definition = std::move(definition);
        product.availableToPurchase = true;
        // Every product gets the one price from the settings; the definitions carry none.
        product.metadata = {_settings.price, _settings.priceText, _settings.currency};
        _products.push_back(std::move(product));
    }
    ReadOwned();
    _initialising = true;
    _initDue = Now() + _settings.initDelay;
}

// Returns null for an unknown id. The pointer leads into the catalogue, which Initialize clears,
// so it is not to be kept across frames; queued calls hold the id or a copy instead.
const StoreProduct* LocalStore::WithID(const std::string& productId) const {
    for (const auto& product : _products)
        if (product.definition.id == productId) return &product;
    return nullptr;
}

void LocalStore::InitiatePurchase(const std::string& productId) {
    const StoreProduct* product = WithID(productId);
    if (!product) {
        // There is no catalogue entry to report, so the listener gets a bare product with just the
        // id that was asked for.
        StoreProduct unknown;
        unknown.definition.id = productId;
        Fail(unknown, PurchaseFailureReason::ProductUnavailable);
        return;
    }
    if (_confirming) {
        Fail(*product, PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    // A non-consumable the player owns is handed back at once, as stores do, without a charge.
    if (product->definition.type == ProductType::NonConsumable && _owned.count(productId)) {
        // An owned product that is still pending has not been taken in by the game, so it is
        // delivered as a new purchase; one that is no longer pending counts as restored.
        Deliver(*product, !IsPending(productId));
        return;
    }
    // The overlay is built before _confirming is set, since BuildOverlay starts with CloseOverlay,
    // which resets it. In the other order the buttons would find nothing to confirm.
    BuildOverlay(*product);
    _confirming = productId;
}

void LocalStore::ConfirmPurchase() {
    if (!_confirming) return;
    // Copied before CloseOverlay, which resets the id the lookup needs.
    const StoreProduct product = *WithID(*_confirming);
    CloseOverlay();
    if (_settings.declinePayments) {
        Fail(product, PurchaseFailureReason::PaymentDeclined);
        return;
    }
    // Ownership is on disk before the game hears of the purchase. Other product types skip this
    // step and reach the file only while they are pending.
    if (product.definition.type == ProductType::NonConsumable) {
        _owned.insert(product.definition.id);
        // A purchase that cannot be remembered could not be restored: refuse it whole.
        if (!WriteOwned()) {
            // Takes back the insert above, so memory agrees with the failure reported to the game
            // and the player can try again.
            _owned.erase(product.definition.id);
            Fail(product, PurchaseFailureReason::Unknown);
            return;
        }
    }
    Deliver(product, false);
}

bool LocalStore::OnBack() {
    if (!_confirming) return false;
    CancelPurchase();
    return true;
}

void LocalStore::CancelPurchase() {
    if (!_confirming) return;
    const StoreProduct product = *WithID(*_confirming);
    CloseOverlay();
    Fail(product, PurchaseFailureReason::UserCancelled);
}

// Called by the game once it has taken in a purchase it had answered with Pending; from then on
// the purchase is not delivered again as new.
void LocalStore::ConfirmPendingPurchase(const std::string& productId) {
    SetPending(productId, false);
}

bool LocalStore::IsPending(const std::string& productId) const {
    return std::find(_pending.begin(), _pending.end(), productId) != _pending.end();
}

// Returning when nothing changes keeps an id from being listed twice and saves a file write. If
// the write fails, the change still holds in memory for this run.
void LocalStore::SetPending(const std::string& productId, bool pending) {
    if (IsPending(productId) == pending) return;
    if (pending)
        _pending.push_back(productId);
    else
        std::erase(_pending, productId);
    WriteOwned();
}

void LocalStore::Deliver(const StoreProduct& product, bool restored) {
    // Captures the id, not the product: the catalogue may have been replaced by the time the call
    // runs, and a product no longer in it is dropped.
    Post([this, id = product.definition.id, restored] {
        const StoreProduct* delivered = WithID(id);
        if (!delivered || !_listener) return;
        const auto result = _listener->ProcessPurchase({*delivered, restored});
        // The listener's answer decides what is remembered: Pending puts the id on the list that
        // Update delivers again after the next start, and another answer takes it off.
        SetPending(id, result == PurchaseProcessingResult::Pending);
    });
}

void LocalStore::Fail(const StoreProduct& product, PurchaseFailureReason reason) {
    // The product is captured by value because callers pass local objects that are gone when the
    // queue runs.
    Post([this, product, reason] {
        if (_listener) _listener->OnPurchaseFailed(product, reason);
    });
}

// The queue keeps its order, so the callback comes after every delivery posted here. When the file
// cannot be read, the purchases still known in memory are delivered and the callback gets false.
void LocalStore::RestoreTransactions(std::function<void(bool)> callback) {
    const bool read = ReadOwned();
    for (const auto& id : _owned)
        if (const StoreProduct* product = WithID(id)) Deliver(*product, !IsPending(id));
    Post([callback = std::move(callback), read] {
        if (callback) callback(read);
    });
}

// Loads the owned and pending ids, returning true only if the result can be taken as complete.
// Once an unreadable file has been met, later reads return false even if they succeed, because
// purchases recorded in that file may be missing.
bool LocalStore::ReadOwned() {
    if (_file.empty()) return true;
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec)) {
        _owned.clear();
        _pending.clear();
        // exists() gives false both for a missing file and for a failed check; ec tells them
        // apart. A missing file on a first run is a good read of no purchases.
        return !ec && !_metUnreadable;
    }
    _unreadableInPlace = false;
    std::ifstream in(_file);
    nlohmann::json json;  // stays null, and so unreadable, when the text is not JSON
    try {
        json = ParseJsonLimited(in);
    } catch (const nlohmann::json::exception&) {
    }
    // The order of the tests matters: json["owned"] throws on a value that is not an object, and
    // would add the key if it were absent.
    if (!json.is_object() || !json.contains("owned") || !json["owned"].is_array()) {
        // What it held may still be recovered by hand: it is moved aside, never written over.
        const std::string kept = KeepUnreadableFile(_file);
        _unreadableInPlace = kept.empty();
        _metUnreadable = true;
        engine::Log::Error("Local store: unreadable purchases file " + _file +
                           (kept.empty() ? ", left in place" : ", kept as " + kept));
        return false;
    }
    _owned.clear();
    _pending.clear();
    for (const auto& id : json["owned"])
        if (id.is_string()) _owned.insert(id.get<std::string>());
    // The "pending" key is optional, since WriteOwned leaves it out when the list is empty.
    if (auto pending = json.find("pending"); pending != json.end() && pending->is_array())
        for (const auto& id : *pending)
            if (id.is_string()) _pending.push_back(id.get<std::string>());
    return !_metUnreadable;
}

// Rewrites the whole file from memory. False means the purchases are not stored, which
// ConfirmPurchase turns into a failed purchase; without a file path there is nothing to store and
// it counts as success.
bool LocalStore::WriteOwned() const {
    if (_file.empty()) return true;
    if (_unreadableInPlace) {
        engine::Log::Error("Local store: " + _file + " is unreadable and kept; not written");
        return false;
    }
    // An empty set becomes an empty array here, which ReadOwned needs: it treats a file without an
    // "owned" array as unreadable.
    nlohmann::json json{{"owned", nlohmann::json(_owned)}};
    if (!_pending.empty()) json["pending"] = _pending;
    if (const std::string error = ReplaceFileDurably(_file, json.dump(2) + "\n"); !error.empty()) {
        engine::Log::Error("Local store: " + error);
        return false;
    }
    return true;
}

void LocalStore::BuildOverlay(const StoreProduct& product) {
    CloseOverlay();
    engine::Node& overlay = node().AddChild(OverlayName);
    overlay.Stretch();
    overlay.AddComponent<engine::GraphicRaycaster>();
    // The dim panel catches every tap, so nothing below reacts while the store asks.
    overlay.AddComponent<engine::Image>().color = {0.05f, 0.06f, 0.08f, 0.6f};

    engine::Node& card = Box(overlay, "Card", {0, 0}, {860, 640});
    auto& panel = card.AddComponent<engine::Image>();
    panel.color = engine::Color::White();
    panel.cornerRadius = 40;
    const engine::Color ink{0.12f, 0.14f, 0.19f, 1};
    const engine::Color muted{0.42f, 0.45f, 0.52f, 1};
    Label(card, "Title", "Confirm purchase", 64, {0, 220}, ink).bold = true;
    Label(card, "Product", product.definition.id, 52, {0, 110}, ink);
    Label(card, "Price", product.metadata.localizedPriceString, 60, {0, 20}, ink).bold = true;
    Label(card, "Note", "Local test store: no payment is taken", 36, {0, -70}, muted);
    // The button centres are 380 apart and each button is 320 wide, which leaves a gap of 60.
    PillButton(card, "CancelButton", "Cancel", {-190, -210}, {0.91f, 0.93f, 0.96f, 1}, ink)
        .onClick.Subscribe([this] { CancelPurchase(); });
    PillButton(card, "BuyButton", "Buy", {190, -210}, {0.36f, 0.42f, 1, 1}, engine::Color::White())
        .onClick.Subscribe([this] { ConfirmPurchase(); });
    _overlay = overlay;
}

// Ends the current question and may be called when there is none. Whatever is needed from
// _confirming has to be read first.
void LocalStore::CloseOverlay() {
    _confirming.reset();
    if (_overlay) _overlay->Destroy();
    _overlay = nullptr;
}

engine::Node* LocalStore::overlay() const {
    return _overlay.Get();
}

// Reports initialisation once its delay is over, then runs the queued calls. Deliveries posted in
// the first part run in the same frame, after OnInitialized has returned.
void LocalStore::Update() {
    if (_initialising && Now() >= _initDue) {
        _initialising = false;
        if (!_listener) return;
        if (!_settings.available)
            _listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        else if (_products.empty())
            _listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
        else {
            _listener->OnInitialized(*this, *this);
            // Purchases the game has not taken in yet are delivered again, as stores do when
            // the game connects.
            for (const auto& id : std::vector(_pending))
                if (const StoreProduct* product = WithID(id)) Deliver(*product, false);
        }
    }
    // Calls posted by listeners run in the next frame, like anything the store reports.
    std::deque<std::function<void()>> due;
    // Swapped out first because a handler may post again, and adding to the deque being walked
    // would invalidate the loop's iterators.
    due.swap(_events);
    for (auto& event : due) event();
}

}  // namespace unbroken
