#pragma once
// The shape of the coins and hearts shops: one package for a rewarded ad, MaxAdsPerDay times a
// day. The day's count reads "Free per day: {0}/{1}" and the watch-ad button rests once it is
// used up; the cancel button closes. What the package is and how the ad pays is the shop's.
#include <functional>
#include <string>

#include "economy/dialogs/BaseDialog.h"
#include "economy/reward/RewardDetail.h"
#include "engine/GameObject.h"

namespace engine {
class Text;
}
namespace Core::AdsManager {
class ButtonAds;
}
namespace Core::Storage {
class DataManager;
}

namespace Core::Shop {

class AdOfferDialog : public Common::BaseDialog {
  public:
    int AdsViewed = 0;
    int MaxAdsPerDay = 3;

    /// Re-reads today's ads and opens.
    void Show();
    void WatchAds();

    AdsManager::ButtonAds* btnAds() const { return btnAds_; }

    void Awake() override;
    void Start() override;

  protected:
    using Pay = std::function<void(Storage::DataManager&)>;

    engine::Vector2 PanelSize() const override { return {880, 1000}; }
    /// Lays out the title, the package picture `icon` with its amount, the day's line, the
    /// watch-ad button (returned, for the shop to give it a face) and the cancel button.
    engine::GameObject* BuildOffer(engine::GameObject* panel, const std::string& title,
                                   const std::string& icon);
    /// Takes the tuning (MaxAdsPerDay and the amount per ad) and writes the package.
    virtual void ShowPackage() = 0;
    /// Today's ads of this shop in the records.
    virtual int ViewedToday(const Storage::DataManager& records) const = 0;
    virtual const char* TapEvent() const = 0;
    virtual const char* RewardEvent() const = 0;
    /// Counts the ad and gives the package; runs when the ad has paid, even with the dialog gone.
    virtual Pay Payment() const = 0;
    /// What one ad pays, as the reward pop-up shows it.
    virtual Reward::RewardDetail Earned() const = 0;
    /// Shows the new balance in the map's box and bumps the dialog's own.
    virtual void RefreshBoxes() = 0;

    /// Sets the text at `path` under the dialog, when there is one.
    void SetText(const char* path, const std::string& text);

    /// The shop `T` published in `instance`, else its object `name` under "CanvasGlobal".
    template <class T>
    static T* FindUnderGlobal(T* instance, const char* name) {
        if (instance) return instance;
        engine::GameObject* global = engine::GameObject::FindIncludingInactive("CanvasGlobal");
        engine::GameObject* g = global ? global->Find(name) : nullptr;
        return g ? g->template GetComponent<T>() : nullptr;
    }

  private:
    void Refresh();

    AdsManager::ButtonAds* btnAds_ = nullptr;
    engine::Text* description_ = nullptr;
};

}  // namespace Core::Shop
