/*
 * Raises the ground event when a collision begins with a collider carrying the ground tag,
 * ignoring other contacts.
 */
#include "claw_machine/machine/grabber_part.h"

#include "platform/physics/collider_2d.h"
#include "platform/scene/game_object.h"

namespace Game {

void GrabberPart::OnCollisionEnter2D(const platform::Collision2D& collision) {
    if (collision.otherCollider && collision.otherCollider->gameObject().tag() == groundTag_)
        onHitGround_.Invoke();
}

}  // namespace Game
