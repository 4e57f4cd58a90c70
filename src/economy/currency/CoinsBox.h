#pragma once
// The coins count with its coin, always in view on the map; a tap opens the coins shop. Its
// text is "Image/Gems" and its tap target "Button"; when the scene gives neither, the box lays
// itself out (a rounded panel, a coin, the count).
#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Core::Currency {

class CoinsBox : public engine::Component {
  public:
    /// The live map box; the last created wins.
    static inline CoinsBox* Instance = nullptr;
    /// How the coins shop is opened; unset, a tap only logs its event.
    static inline std::function<void()> openShop;

    /// Bumps and writes the balance; on the map box only while the map scene is active.
    virtual void UpdateUI();
    engine::Text* amountText() const { return amount_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  protected:
    /// The box of the map screen (not a copy inside a dialog).
    virtual bool IsMapBox() const { return true; }
    /// The map box bumps only on the map; the dialog copy always.
    bool BumpsHere() const;
    /// Writes the balance without motion.
    void ShowAmount();

  private:
    void Build();
    engine::Text* amount_ = nullptr;
    engine::Button* button_ = nullptr;
};

}  // namespace Core::Currency
