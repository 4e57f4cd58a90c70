#pragma once
// Base of everything that lives in a scene, and the handle that outlives it safely.
#include <memory>
#include <string>

namespace engine {

class Object;

/// Shared between an object and every handle to it; cleared when the object is destroyed.
struct LifeToken {
    Object* object = nullptr;
};

class Object {
  public:
    Object() : life_(std::make_shared<LifeToken>(LifeToken{this})) {}
    virtual ~Object() { life_->object = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// False once the object has been destroyed (end of the frame of the Destroy call).
    bool alive() const { return life_->object != nullptr; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

  protected:
    void MarkDead() { life_->object = nullptr; }

  private:
    std::shared_ptr<LifeToken> life_;
};

/// A reference to an object or component that may be destroyed before the holder: it reads as
/// null once the target is gone, so "if it still exists" is a real test.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) {             // NOLINT: handles are made from plain pointers everywhere
        if (p) {
            token_ = p->lifeToken();
            ptr_ = p;
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : token_(other.token()), ptr_(other.get()) {}  // NOLINT

    T* get() const { return token_ && token_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        token_.reset();
        ptr_ = nullptr;
    }
    const std::shared_ptr<LifeToken>& token() const { return token_; }

  private:
    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

}  // namespace engine
