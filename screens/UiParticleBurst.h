#pragma once
// A burst of confetti on a screen canvas: Play throws `count` small pieces up and out from the
// middle of this object's rectangle; they fall back under gravity, spin and fade out over
// `lifetime`. The pieces are children of this object, made on the first play and used again.
// It has its own random source, so a burst never changes the game's draws.
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Image;
class RectTransform;
} // namespace eng

class UiParticleBurst : public eng::Component {
public:
    int count = 48;
    float lifetime = 1.6f;                 // seconds
    float minSpeed = 900, maxSpeed = 1700; // canvas units per second
    float spreadDegrees = 60;              // either side of straight up
    float gravity = 2200;                  // canvas units per second squared
    eng::Vec2 pieceSize{24, 36};
    std::vector<eng::Color> colors{{1, 0.8f, 0.2f, 1}, {0.9f, 0.3f, 0.35f, 1}, {0.3f, 0.7f, 0.95f, 1},
                                   {0.4f, 0.8f, 0.4f, 1}, {0.7f, 0.45f, 0.9f, 1}};

    // How many bursts were started; a record to read.
    int playCount = 0;

    // A new burst; pieces of an earlier one that are still out start again with it.
    void Play();
    // Pieces out now.
    int LiveParticles() const;
    bool IsPlaying() const { return LiveParticles() > 0; }

    void Update() override;

private:
    struct Piece {
        eng::GameObject* object = nullptr;
        eng::RectTransform* rect = nullptr;
        eng::Image* image = nullptr;
        eng::Vec2 position{0, 0};
        eng::Vec2 velocity{0, 0};
        float angle = 0, spin = 0, age = 0;
    };
    float Uniform(float lo, float hi);
    void MakePieces();

    std::vector<Piece> pieces_;
    std::minstd_rand random_{1107};
};
