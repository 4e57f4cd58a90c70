#pragma once
// The level a map event is about.

class LevelReachedEventArgs {
  public:
    explicit LevelReachedEventArgs(int number) : Number(number) {}
    const int Number;
};
