#pragma once
// Sizes the scene's pools to what the level can ask of them during play, before play starts:
// every ball of the board could pop at once in one colour (a long chain, a blast), each with
// its burst, and a chain could link them all, each link with its line piece. Play then takes
// from the pools, and runs its routines and tweens, without ever growing them.
class PoolWarmUp {
  public:
    /// Warms the bursts of the level's `colorLimit` colours and of the wild colour, and the
    /// link line, to the balls now on the board, and sizes the specials' lists to them.
    static void ForBoard(int colorLimit);

  private:
    static constexpr int kRoutinesPerBall = 5;
    static constexpr int kRoutinesBesideBalls = 512;
    static constexpr int kTweensPerBall = 2;
    static constexpr int kContactsPerBall = 4;
};
