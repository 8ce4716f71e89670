#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Component types and data that the template and clone tests build from JSON.
namespace testing_support {

inline std::vector<std::string> g_log;

enum class Fruit { Apple = 0, Coke = 5, Soap = 9 };

} // namespace testing_support

template <> struct engine::EnumTable<testing_support::Fruit> {
    static constexpr engine::EnumEntry<testing_support::Fruit> entries[] = {
        {testing_support::Fruit::Apple, "Apple"},
        {testing_support::Fruit::Coke, "Coke"},
        {testing_support::Fruit::Soap, "Soap"}};
};

namespace testing_support {

// A configuration asset referenced from a component field.
struct Palette {
    std::vector<engine::Color> colors;
};
inline void from_json(const nlohmann::json& j, Palette& p) {
    for (const nlohmann::json& c : j.at("colors")) {
        engine::Color color(0, 0, 0, 1);
        engine::FieldReader reader;
        engine::fields::Read(c, color, reader);
        p.colors.push_back(color);
    }
}

// A record with its own from_json, stored by value in a field.
struct Stats {
    int hits = 0;
};
inline void from_json(const nlohmann::json& j, Stats& s) {
    j.at("hits").get_to(s.hits);
}

// Has a field of every kind; logs its lifecycle (with its peer, to show that
// references are wired before Awake).
class Probe : public engine::Component {
public:
    std::string label;
    float speed = 0;
    int count = 0;
    bool flag = false;
    engine::Vec3 offset{0};
    engine::Vec2 size{0};
    engine::Color tint{1};
    engine::Quat turn{1, 0, 0, 0};
    Fruit kind = Fruit::Apple;
    std::vector<Fruit> kinds;
    std::vector<int> numbers;
    std::shared_ptr<const Palette> palette;
    Stats stats;
    engine::GameObject* target = nullptr;
    engine::Transform* anchor = nullptr;
    Probe* peer = nullptr;
    engine::Ref<Probe> weakPeer;
    std::vector<engine::GameObject*> targets;
    engine::Component* other = nullptr;

    template <typename B> static void Describe(B& b) {
        b.Field("label", &Probe::label)
            .Field("speed", &Probe::speed)
            .Field("count", &Probe::count)
            .Field("flag", &Probe::flag)
            .Field("offset", &Probe::offset)
            .Field("size", &Probe::size)
            .Field("tint", &Probe::tint)
            .Field("turn", &Probe::turn)
            .Field("kind", &Probe::kind)
            .Field("kinds", &Probe::kinds)
            .Field("numbers", &Probe::numbers)
            .Field("palette", &Probe::palette)
            .Field("stats", &Probe::stats)
            .Field("target", &Probe::target)
            .Field("anchor", &Probe::anchor)
            .Field("peer", &Probe::peer)
            .Field("weakPeer", &Probe::weakPeer)
            .Field("targets", &Probe::targets)
            .Field("other", &Probe::other);
    }
    void Awake() override { g_log.push_back(label + ".Awake" + (peer ? " peer=" + peer->label : "")); }
    void OnEnable() override { g_log.push_back(label + ".OnEnable"); }
};

class SpecialProbe : public Probe {
public:
    int extra = 0;
    static void Describe(engine::TypeBuilder<SpecialProbe>& b) {
        b.Inherit<Probe>().Field("extra", &SpecialProbe::extra);
    }
};

// Not registered: clones cannot copy it.
class Unlisted : public engine::Component {};

// A fresh asset folder per test, with the test types registered.
class TemplateFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
        engine::ComponentRegistry::Register<Probe>("Probe");
        engine::ComponentRegistry::Register<SpecialProbe>("SpecialProbe");
        engine::Resources::SetRoot(_dir.String());
    }
    // Writes "<path>.json" under the asset folder.
    void Write(const std::string& path, const std::string& json) { _dir.Write(path + ".json", json); }
    std::string Dir(const std::string& relative) const { return (_dir / relative).string(); }

    TempFolder _dir;
};

} // namespace testing_support
