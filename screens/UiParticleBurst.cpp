#include "screens/UiParticleBurst.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

float UiParticleBurst::Uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random_);
}

void UiParticleBurst::MakePieces() {
    while (static_cast<int>(pieces_.size()) < count) {
        Piece piece;
        piece.object = eng::GameObject::Create("piece" + std::to_string(pieces_.size()), GetGameObject());
        piece.rect = piece.object->AddComponent<eng::RectTransform>();
        piece.rect->SetSizeDelta(pieceSize);
        piece.image = piece.object->AddComponent<eng::Image>();
        piece.image->raycastTarget = false;
        piece.object->SetActive(false);
        pieces_.push_back(piece);
    }
}

void UiParticleBurst::Play() {
    ++playCount;
    MakePieces();
    for (size_t i = 0; i < pieces_.size(); ++i) {
        Piece& p = pieces_[i];
        const float angle = (90 + Uniform(-spreadDegrees, spreadDegrees)) * eng::kDeg2Rad;
        p.velocity = Uniform(minSpeed, maxSpeed) * eng::Vec2(std::cos(angle), std::sin(angle));
        p.position = {0, 0};
        p.angle = Uniform(0, 360);
        p.spin = Uniform(-540, 540);
        p.age = 0;
        eng::Color c = colors.empty() ? eng::Color{} : colors[i % colors.size()];
        p.image->color = c;
        p.rect->SetAnchoredPosition(p.position);
        p.object->GetTransform().SetLocalEulerAngles({0, 0, p.angle});
        p.object->SetActive(true);
    }
}

int UiParticleBurst::LiveParticles() const {
    int live = 0;
    for (const Piece& p : pieces_) live += p.object->ActiveSelf();
    return live;
}

void UiParticleBurst::Update() {
    const float dt = eng::Time::deltaTime;
    for (Piece& p : pieces_) {
        if (!p.object->ActiveSelf()) continue;
        p.age += dt;
        if (p.age >= lifetime) {
            p.object->SetActive(false);
            continue;
        }
        p.velocity.y -= gravity * dt;
        // Air slows the pieces, so they flutter down rather than drop.
        p.velocity *= std::exp(-1.5f * dt);
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
        p.rect->SetAnchoredPosition(p.position);
        p.object->GetTransform().SetLocalEulerAngles({0, 0, p.angle});
        const float t = p.age / lifetime;
        p.image->color.a = 1 - t * t * t;
    }
}
