/*
 * Brings up the engine fixture, makes sure a PhysicsSystem exists, and leaves each test to fill
 * the scene through static helpers. The builders create and place an object before adding its
 * components, and the Names overloads turn query results into object names, so that a test can
 * compare content and order in one check.
 */
#pragma once
// Fixture for physics tests: default settings, and quick ways to build balls, boxes and edges.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/EngineTest.h"

class PhysicsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The base fixture has to run first.
        engine::PhysicsSystem::Ensure();
    }

    /// A ball one unit across; with a dynamic (or the given) body unless `body` is false.
    static engine::GameObject* Ball(
        const std::string& name, engine::Vector2 at, bool body = true,
        engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic) {
        auto* g = engine::GameObject::Create(name);
        g->transform().SetPosition(at);
        // With `body` false the collider stands alone and `type` is ignored.
        if (body) g->AddComponent<engine::Rigidbody2D>()->SetBodyType(type);
        g->AddComponent<engine::CircleCollider2D>();
        return g;
    }
    /// A static box (no rigidbody).
    static engine::GameObject* Block(const std::string& name, engine::Vector2 at,
                                     engine::Vector2 size) {
        auto* g = engine::GameObject::Create(name);
        g->transform().SetPosition(at);
        g->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return g;
    }
    // The object is never positioned, so callers give the points as if they were world
    // coordinates.
    static engine::GameObject* Edge(const std::string& name, std::vector<engine::Vector2> points) {
        auto* g = engine::GameObject::Create(name);
        g->AddComponent<engine::EdgeCollider2D>()->SetPoints(std::move(points));
        return g;
    }
    // Keeps the order given and reads through each pointer, so a null entry is not allowed.
    static std::vector<std::string> Names(const std::vector<engine::Collider2D*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs)
            out.push_back(c->gameObject()->name());
        return out;
    }
    // Each hit must have a collider, which holds for results that report something struck.
    static std::vector<std::string> Names(const std::vector<engine::RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits)
            out.push_back(h.collider->gameObject()->name());
        return out;
    }
};
