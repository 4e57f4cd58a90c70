#pragma once
// Position, rotation (degrees about the view axis) and scale of an object, relative to its parent.
#include <string>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }  ///< degrees, counter-clockwise
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    /// World position: the local position carried through every parent's transform.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;  ///< world rotation, degrees
    void SetRotation(float worldDegrees);
    Vector3 lossyScale() const;
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector2 up() const;     ///< the object's local +y in world space (unit length)
    Vector2 right() const;  ///< the object's local +x in world space (unit length)

    Transform* parent() const;
    /// Re-parents the object; with `worldPositionStays` its world position is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    /// A descendant by relative path ("Image/BtnClose"), inactive ones included; null if none.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

  private:
    GameObject* owner_;
    Vector3 localPosition_{};
    float localRotation_ = 0.0f;
    Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
