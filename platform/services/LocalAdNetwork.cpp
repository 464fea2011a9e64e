// The local ad network: loading, fill, the overlay and its events.
#include "platform/services/LocalAdNetwork.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "services/LocaleService.h"
#include "services/LocalizedItem.h"

namespace unbroken {
namespace {

// Simulates an ad network with timers and a queue of events. Load and CreateBanner give a unit a
// due time, and Update settles it with a random fill draw once that time has passed. Show takes a
// ready unit, builds the overlay and records the running ad in _showing, which UpdateOverlay,
// ClickAd and CloseAd then work from. Results are posted as closures and run at the end of Update,
// so the network makes progress only while Update is being called.
engine::Text& Label(engine::Node& parent, const char* name, const std::string& text, float size,
                    engine::Vec2 at, engine::Vec2 box) {
    engine::Node& node = parent.AddChild(name);
    node.rect().sizeDelta = box;
    node.rect().anchoredPosition = at;
    auto& label = node.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = engine::Color::White();
    return label;
}

// A label in the player's language, following a language change while it shows.
engine::Text& LocalizedLabel(engine::Node& parent, const char* name, const std::string& id,
                             float size, engine::Vec2 at, engine::Vec2 box) {
    engine::Text& label = Label(parent, name, "", size, at, box);
    auto& item = label.node().AddComponent<LocalizedItem>();
    item.textField = &label;
    item.SetStringId(id);
    return label;
}

}  // namespace

// The generator starts from the configured seed, so the same seed and the same order of finished
// loads repeat the same fills and failures.
LocalAdNetwork::LocalAdNetwork(LocalAdNetworkSettings settings)
    : _settings(settings), _random(settings.seed) {}

double LocalAdNetwork::Now() const {
    return engine::Engine::Current()->time.time;
}

void LocalAdNetwork::Post(std::function<void()> event) {
    _events.push_back(std::move(event));
}

// A missing key is only logged; the initialised event still follows from Update once initDelay has
// passed.
void LocalAdNetwork::Initialize() {
    if (!_hasKey) engine::Log::Error("Ad network: no SDK key configured");
    _initialising = true;
    _initDue = Now() + _settings.initDelay;
}

void LocalAdNetwork::Load(const std::string& id, bool rewarded) {
    Unit& unit = _units[id];
    unit.rewarded = rewarded;
    // A load while one is pending, an ad is ready or on screen changes nothing, as with the
    // real network.
    if (unit.state != UnitState::Idle) return;
    unit.state = UnitState::Loading;
    unit.due = Now() + _settings.loadDelay;
}

// Looks the unit up with find, so asking about an unknown id answers false without adding an entry
// to _units.
bool LocalAdNetwork::IsReady(const std::string& id) const {
    const auto it = _units.find(id);
    return it != _units.end() && it->second.state == UnitState::Ready;
}

// The draw lies in [0, 1) and must be below fillRate, so a rate of 0 never fills and 1 always
// does; at 0.25 a draw of 0.2 fills and one of 0.25 does not. A banner returns to Idle even when
// filled, so IsReady stays false for it and only its event tells the result.
void LocalAdNetwork::FinishLoad(const std::string& id, Unit& unit) {
    const bool filled = std::uniform_real_distribution<double>(0, 1)(_random) < _settings.fillRate;
    unit.state = filled && !unit.banner ? UnitState::Ready : UnitState::Idle;
    if (unit.banner) {
        if (filled)
            Post([this, id] { onBannerLoaded.Invoke(id); });
        else
            Post([this, id] { onBannerLoadFailed.Invoke(id, NoFillError); });
    } else if (unit.rewarded) {
        if (filled)
            Post([this, id] { onRewardedAdLoaded.Invoke(id); });
        else
            Post([this, id] { onRewardedAdLoadFailed.Invoke(id, NoFillError); });
    } else {
        if (filled)
            Post([this, id] { onInterstitialLoaded.Invoke(id); });
        else
            Post([this, id] { onInterstitialLoadFailed.Invoke(id, NoFillError); });
    }
}

void LocalAdNetwork::Show(const std::string& id, bool rewarded) {
    if (!IsReady(id) || _showing) {
        if (rewarded)
            Post([this, id] { onRewardedAdFailedToDisplay.Invoke(id, NotReadyError); });
        else
            Post([this, id] { onInterstitialFailedToDisplay.Invoke(id, NotReadyError); });
        return;
    }
    _units[id].state = UnitState::Showing;
    _showing =
        Showing{id, rewarded, Now(), false, false, engine::Engine::Current()->time.frameCount};
    BuildOverlay(rewarded);
    if (rewarded)
        Post([this, id] { onRewardedAdDisplayed.Invoke(id); });
    else
        Post([this, id] { onInterstitialDisplayed.Invoke(id); });
}

void LocalAdNetwork::BuildOverlay(bool rewarded) {
    engine::Node& overlay = node().AddChild(OverlayName);
    overlay.Stretch();
    // The dim panel catches every press, so nothing below reacts while the ad is up, the
    // figure of a level under it included.
    overlay.AddComponent<engine::GraphicRaycaster>().modal = true;
    auto& dim = overlay.AddComponent<engine::Image>();
    dim.color = {0.05f, 0.06f, 0.08f, 0.92f};

    engine::Node& body = overlay.AddChild("Body");
    body.rect().sizeDelta = {860, 1100};
    auto& card = body.AddComponent<engine::Image>();
    card.color = {0.22f, 0.25f, 0.33f, 1};
    card.cornerRadius = 40;
    // No press counts until the ad has been on screen (UpdateOverlay arms it): one already on
    // its way when the ad appeared was meant for the game below.
    auto& bodyButton = body.AddComponent<engine::Button>();
    bodyButton.pressableAfter = NotYet;
    bodyButton.onClick.Subscribe([this] { ClickAd(); });
    _bodyButton = &bodyButton;
    LocalizedLabel(body, "Title", rewarded ? "ad_title_rewarded" : "ad_title", 64, {0, 300},
                   {800, 100});
    // The seconds left, then a rewarded ad's closing line, which in some languages is long: it
    // shrinks to fit the card's width.
    _countdown = Label(body, "Countdown", "", 140, {0, 0}, {760, 200});
    _countdown->autoSize = true;
    _countdown->fontSizeMax = 140;
    _countdown->fontSizeMin = 56;

    engine::Node& close = overlay.AddChild("CloseButton");
    close.rect().anchorMin = close.rect().anchorMax = {1, 1};
    close.rect().pivot = {1, 1};
    close.rect().anchoredPosition = {-40, -40};
    close.rect().sizeDelta = {140, 140};
    auto& disc = close.AddComponent<engine::Image>();
    disc.color = {1, 1, 1, 0.9f};
    disc.cornerRadius = 70;
    Label(close, "Label", "X", 72, {0, 0}, {140, 140}).color = {0.1f, 0.1f, 0.12f, 1};
    close.AddComponent<engine::Button>().onClick.Subscribe([this] { CloseAd(); });
    _closeButton = close;
    ShowCloseButton(rewarded || _settings.interstitialCloseDelay <= 0);
    _overlay = overlay;
    UpdateOverlay();
}

void LocalAdNetwork::UpdateOverlay() {
    if (!_showing || !_overlay) return;
    const double elapsed = Now() - _showing->started;
    // The first frame after the one that built the overlay: the player has seen the ad.
    if (!_showing->armed && engine::Engine::Current()->time.frameCount > _showing->shownFrame) {
        _showing->armed = true;
        if (_bodyButton) _bodyButton->pressableAfter = Now();
    }
    const double left = _settings.adDuration - elapsed;
    SettleCountdown();
    if (_countdown)
        _countdown->text =
            left > 0
                ? std::to_string(static_cast<int>(std::ceil(left)))
                : (_showing->rewarded ? LocaleService::Instance()->GetString("ad_reward_earned")
                                      : "");
    if (_closeButton && !_closeButton->activeSelf() && elapsed >= _settings.interstitialCloseDelay)
        ShowCloseButton(true);
    if (_showing->completed && _settings.autoClose) CloseAd();
}

void LocalAdNetwork::SettleCountdown() {
    if (!_showing || _showing->completed || Now() - _showing->started < _settings.adDuration)
        return;
    _showing->completed = true;
    if (_showing->rewarded) {
        const std::string id = _showing->unit;
        Post([this, id] { onRewardedAdReceivedReward.Invoke(id, AdReward{"reward", 1}); });
    }
}

void LocalAdNetwork::ShowCloseButton(bool shown) {
    _closeButton->SetActive(shown);
    // Nobody closes an ad by accident with a tap that was meant for what was there before.
    if (shown)
        _closeButton->GetComponent<engine::Button>()->pressableAfter = Now() + CloseButtonArmDelay;
}

void LocalAdNetwork::CloseAd() {
    if (!_showing) return;
    // A frame takes the player's taps before the countdown: an ad closed on the frame it ran
    // out has played to its end, and its reward comes before the close.
    SettleCountdown();
    const Showing shown = *_showing;
    _showing.reset();
    _units[shown.unit].state = UnitState::Idle;
    if (_overlay) _overlay->Destroy();
    _overlay = nullptr;
    if (shown.rewarded)
        Post([this, id = shown.unit] { onRewardedAdHidden.Invoke(id); });
    else
        Post([this, id = shown.unit] { onInterstitialHidden.Invoke(id); });
}

bool LocalAdNetwork::OnBack() {
    if (!_showing) return false;
    if (_closeButton && _closeButton->activeSelf()) CloseAd();
    return true;
}

// Counts one click per shown ad; further taps on the card post nothing. The ad stays open.
void LocalAdNetwork::ClickAd() {
    if (!_showing || _showing->clicked) return;
    _showing->clicked = true;
    if (_showing->rewarded)
        Post([this, id = _showing->unit] { onRewardedAdClicked.Invoke(id); });
    else
        Post([this, id = _showing->unit] { onInterstitialClicked.Invoke(id); });
}

engine::Node* LocalAdNetwork::overlay() const {
    return _overlay.Get();
}

// The first call wins: while a banner exists, later calls are ignored, even with another id or
// position. The node is built at once but hidden, and the load only decides which event is
// reported, so ShowBanner does not wait for it.
void LocalAdNetwork::CreateBanner(const std::string& id, BannerPosition position) {
    if (_banner) return;
    _bannerUnit = id;
    Unit& unit = _units[id];
    unit.banner = true;
    unit.state = UnitState::Loading;
    unit.due = Now() + _settings.loadDelay;
    BuildBanner(position);
}

void LocalAdNetwork::BuildBanner(BannerPosition position) {
    engine::Node& banner = node().AddChild(BannerName);
    const bool top = position == BannerPosition::TopCenter;
    banner.rect().anchorMin = {0, top ? 1.0f : 0.0f};
    banner.rect().anchorMax = {1, top ? 1.0f : 0.0f};
    banner.rect().pivot = {0.5f, top ? 1.0f : 0.0f};
    banner.rect().sizeDelta = {0, 150};
    auto& panel = banner.AddComponent<engine::Image>();
    panel.color = {0.15f, 0.17f, 0.22f, 1};
    panel.raycastTarget = false;
    LocalizedLabel(banner, "Label", "ad_title", 44, {0, 0}, {900, 120});
    banner.SetActive(false);
    _banner = banner;
}

// An id other than the one passed to CreateBanner is ignored, as is a call before it.
void LocalAdNetwork::ShowBanner(const std::string& id) {
    if (_banner && id == _bannerUnit) _banner->SetActive(true);
}

void LocalAdNetwork::HideBanner(const std::string& id) {
    if (_banner && id == _bannerUnit) _banner->SetActive(false);
}

bool LocalAdNetwork::bannerShown() const {
    return _banner && _banner->activeSelf();
}

// Timers and the overlay are handled before the queue is emptied, so what they post in this frame
// is also delivered in this frame.
void LocalAdNetwork::Update() {
    const double now = Now();
    if (_initialising && now >= _initDue) {
        _initialising = false;
        Post([this] { onSdkInitialized.Invoke(); });
    }
    for (auto& [id, unit] : _units)
        if (unit.state == UnitState::Loading && now >= unit.due) FinishLoad(id, unit);
    UpdateOverlay();
    // Events posted by handlers run in the next frame, like anything the network reports.
    std::deque<std::function<void()>> due;
    // Handlers may call Load, Show or CloseAd, which can push to _events; the swap keeps those
    // pushes out of the deque being walked, where they would invalidate the loop's iterators.
    due.swap(_events);
    for (auto& event : due) event();
}

}  // namespace unbroken
