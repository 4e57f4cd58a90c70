#pragma once
// Hearts (lives), boosters and backgrounds.
#include <string>
#include <vector>

#include "economy/storage/RecordFields.h"
#include "engine/Event.h"

namespace Core::Storage {

class UserInventory {
  public:
    static constexpr const char* ClassName = "UserInventory";

    /// Hearts start full (the tuning's MaxHeart), so the tuning must be loaded first.
    UserInventory();

    std::vector<std::string> BackgroundsOwned;
    std::string BackgroundUsing = "default";
    int HeartCounter = 0;                 ///< 0..MaxHeart
    std::string TimeStartCountdownHeart;  ///< date-time the running countdown started
    int HammerItemCounter = 1;
    int MoreMoveItemCounter = 1;
    int FlowerBoosterCounter = 1;
    int MulticolorBoosterCounter = 1;
    int SpiralBoosterCounter = 1;

    /// Raised when a set or an addition fills the hearts up to MaxHeart (the heart box listens).
    inline static engine::Event<> OnHeartsFull;

    void AddBackground(const std::string& name);
    /// Only a background that is owned can be used; anything else changes nothing.
    void UseBackground(const std::string& name);
    void SetHeart(int n);
    void AddHeart(int n);
    /// One heart less; a spend from full hearts starts the countdown now. None left: nothing.
    void SpendHeart();
    void StartCountdownHeart(const std::string& text);
    void AddHammerItem(int n);
    void AddMoreMoveItem(int n);
    void AddFlowerBooster(int n);
    void AddMulticolorBooster(int n);
    void AddSpiralBooster(int n);
    void UseHammerItem();
    void UseMoreMoveItem();
    void UseFlowerBooster();
    void UseMulticolorBooster();
    void UseSpiralBooster();

    void VisitFields(RecordFields& f);

  private:
    void CapHearts();
    void Save() const;
};

}  // namespace Core::Storage
