#pragma once
// Role of a component that follows its object's colour (the sprite of a coloured box).
class IColorChangable {
  public:
    virtual ~IColorChangable() = default;
    virtual void OnColorChanged(int color) = 0;
};
