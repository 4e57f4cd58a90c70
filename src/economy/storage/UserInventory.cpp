/*
 * Manages hearts, boosters and owned backgrounds, saving after each change. Heart changes by
 * SetHeart and AddHeart go through CapHearts, which keeps the tuning's limits and raises
 * OnHeartsFull, while SpendHeart keeps the countdown's start time. Regaining hearts as time passes
 * is left to callers, who use AddHeart and StartCountdownHeart.
 */
#include "economy/storage/UserInventory.h"

#include <algorithm>

#include "economy/storage/DataManager.h"
#include "shared/LocalDateTime.h"

namespace Core::Storage {

// These are the values a load falls back on: a missing heart count means full hearts, and a
// missing or unreadable date means the moment of construction.
UserInventory::UserInventory()
    : HeartCounter(DataManager::Tuning().MaxHeart),
      TimeStartCountdownHeart(LocalDateTime::Now().ToGeneralString()) {}

// Adding also selects the background. The name is appended without a search, so adding it twice
// lists it twice.
void UserInventory::AddBackground(const std::string& name) {
    BackgroundsOwned.push_back(name);
    BackgroundUsing = name;
    Save();
}

void UserInventory::UseBackground(const std::string& name) {
    if (std::find(BackgroundsOwned.begin(), BackgroundsOwned.end(), name) == BackgroundsOwned.end())
        return;
    BackgroundUsing = name;
    Save();
}

void UserInventory::SetHeart(int n) {
    HeartCounter = n;
    CapHearts();
    Save();
}

void UserInventory::AddHeart(int n) {
    HeartCounter += n;
    CapHearts();
    Save();
}

// Raises OnHeartsFull whenever the count reaches or passes the limit, even if it was full before:
// with a limit of 5, adding 1 to 5 gives 6, is cut to 5 and raises the event. Listeners run before
// the caller's Save, so they see the capped count ahead of the write.
void UserInventory::CapHearts() {
    const int max = DataManager::Tuning().MaxHeart;
    HeartCounter = std::max(0, HeartCounter);
    if (HeartCounter < max) return;
    HeartCounter = max;
    OnHeartsFull.Invoke();
}

void UserInventory::SpendHeart() {
    if (HeartCounter <= 0) return;
    // Only a spend from full starts a countdown; below full the running interval goes on.
    const bool fromFull = HeartCounter >= DataManager::Tuning().MaxHeart;
    // Full is tested before this line; afterwards the count is below the limit and the first spend
    // could no longer be told from later ones.
    HeartCounter -= 1;
    if (fromFull) TimeStartCountdownHeart = LocalDateTime::Now().ToGeneralString();
    Save();
}

// Stores the text unchecked, so it must be in the general date form; otherwise the next load
// reports it and keeps the constructor's time.
void UserInventory::StartCountdownHeart(const std::string& text) {
    TimeStartCountdownHeart = text;
    Save();
}

void UserInventory::AddHammerItem(int n) {
    HammerItemCounter += n;
    Save();
}
void UserInventory::AddMoreMoveItem(int n) {
    MoreMoveItemCounter += n;
    Save();
}
void UserInventory::AddFlowerBooster(int n) {
    FlowerBoosterCounter += n;
    Save();
}
void UserInventory::AddMulticolorBooster(int n) {
    MulticolorBoosterCounter += n;
    Save();
}
void UserInventory::AddSpiralBooster(int n) {
    SpiralBoosterCounter += n;
    Save();
}

// Stops at zero, so using an item that has run out changes no count but still saves.
void UserInventory::UseHammerItem() {
    HammerItemCounter = std::max(0, HammerItemCounter - 1);
    Save();
}
void UserInventory::UseMoreMoveItem() {
    MoreMoveItemCounter = std::max(0, MoreMoveItemCounter - 1);
    Save();
}
void UserInventory::UseFlowerBooster() {
    FlowerBoosterCounter = std::max(0, FlowerBoosterCounter - 1);
    Save();
}
void UserInventory::UseMulticolorBooster() {
    MulticolorBoosterCounter = std::max(0, MulticolorBoosterCounter - 1);
    Save();
}
void UserInventory::UseSpiralBooster() {
    SpiralBoosterCounter = std::max(0, SpiralBoosterCounter - 1);
    Save();
}

void UserInventory::VisitFields(RecordFields& f) {
    f.Field("BackgroundsOwned", BackgroundsOwned);
    f.Field("BackgroundUsing", BackgroundUsing);
    f.Field("HeartCounter", HeartCounter);
    f.DateField("TimeStartCountdownHeart", TimeStartCountdownHeart);
    f.Field("HammerItemCounter", HammerItemCounter);
    f.Field("MoreMoveItemCounter", MoreMoveItemCounter);
    f.Field("FlowerBoosterCounter", FlowerBoosterCounter);
    f.Field("MulticolorBoosterCounter", MulticolorBoosterCounter);
    f.Field("SpiralBoosterCounter", SpiralBoosterCounter);
}

void UserInventory::Save() const {
    DataManager::Save(*this);
}

}  // namespace Core::Storage
