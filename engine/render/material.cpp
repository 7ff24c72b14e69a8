/*
 * Keeps each material's textures in a short list of named slots, found by linear search. Setters
 * go through slot(), which adds a missing entry, while getters go through findSlot() and fall back
 * to defaults, so reading a property never makes hasProperty() true for it. Named shared materials
 * sit in one table for the whole program, and clone() is the way to get independent offsets.
 */
#include "engine/render/material.hpp"

#include <map>

namespace engine {

Material::Material(std::string name, Look look) : name_(std::move(name)), look_(look) {}

std::shared_ptr<Material> Material::create(std::string name, Look look) {
    return std::make_shared<Material>(std::move(name), look);
}

std::shared_ptr<Material> Material::clone() const {
    auto m = create(name_, look_);
    // The texture pointers are shared with the original, but the slots holding offset and scale
    // are separate. greyHold_ is left empty because drawTexture() fills it when needed.
    m->color_ = color_;
    m->slots_ = slots_;
    return m;
}

std::shared_ptr<Material> Material::shared(std::string_view name) {
    // std::less<> lets find() take the string_view without building a string. The table holds its
    // own reference, so a shared material outlives its users.
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> table;
    if (auto it = table.find(name); it != table.end())
        return it->second;
    Look look = name == "Greyscale" ? Look::Greyscale : Look::Default;
    return table.emplace(std::string(name), create(std::string(name), look)).first->second;
}

// The reference lasts only until another slot is added, since push_back may move the vector; the
// setters use it at once.
Material::Slot& Material::slot(std::string_view property) {
    for (Slot& s : slots_) {
        if (s.name == property)
            return s;
    }
    slots_.push_back(Slot{std::string(property), nullptr, {}, {1.0f, 1.0f}});
    return slots_.back();
}

const Material::Slot* Material::findSlot(std::string_view property) const {
    for (const Slot& s : slots_) {
        if (s.name == property)
            return &s;
    }
    return nullptr;
}

std::shared_ptr<Texture> Material::texture(std::string_view property) const {
    const Slot* s = findSlot(property);
    return s ? s->texture : nullptr;
}

void Material::setTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    slot(property).texture = std::move(texture);
}

Vector2 Material::textureOffset(std::string_view property) const {
    const Slot* s = findSlot(property);
    return s ? s->offset : Vector2{};
}

void Material::setTextureOffset(std::string_view property, Vector2 offset) {
    slot(property).offset = offset;
}

Vector2 Material::textureScale(std::string_view property) const {
    const Slot* s = findSlot(property);
    return s ? s->scale : Vector2{1.0f, 1.0f};
}

void Material::setTextureScale(std::string_view property, Vector2 scale) {
    slot(property).scale = scale;
}

bool Material::hasProperty(std::string_view property) const {
    return findSlot(property) != nullptr;
}

const Texture* Material::drawTexture(const Texture* base) const {
    if (!base || look_ != Look::Greyscale)
        return base;
    // The grey copy lives on the source texture; keep it alive while this material draws it.
    greyHold_ = base->greyscale();
    return greyHold_.get();
}

}  // namespace engine
