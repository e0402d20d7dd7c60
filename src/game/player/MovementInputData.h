#pragma once
// The local player's movement input, shared by every player object on a peer: only the owning
// peer's InputHandler writes it; movement and other behaviours read the crouch and run state.
#include "engine/math/Vec.h"

namespace hb {

class MovementInputData {
 public:
  Vec2 InputVector() const { return m_inputVector; }
  float InputVectorX() const { return m_inputVector.x; }
  float InputVectorY() const { return m_inputVector.y; }
  void SetInputVector(Vec2 v) { m_inputVector = v; }
  void SetInputVectorX(float x) { m_inputVector.x = x; }
  void SetInputVectorY(float y) { m_inputVector.y = y; }

  /// Any stick deflection at all (a squared length of at least 1e-10).
  bool HasInput() const { return m_inputVector.x * m_inputVector.x + m_inputVector.y * m_inputVector.y >= 1e-10f; }

  bool IsRunning() const { return m_isRunning; }
  void SetIsRunning(bool on) { m_isRunning = on; }
  bool IsCrouching() const { return m_isCrouching; }
  void SetIsCrouching(bool on) { m_isCrouching = on; }
  bool CrouchClicked() const { return m_crouchClicked; }
  void SetCrouchClicked(bool on) { m_crouchClicked = on; }
  bool JumpClicked() const { return m_jumpClicked; }
  void SetJumpClicked(bool on) { m_jumpClicked = on; }
  bool RunClicked() const { return m_runClicked; }
  void SetRunClicked(bool on) { m_runClicked = on; }
  bool RunReleased() const { return m_runReleased; }
  void SetRunReleased(bool on) { m_runReleased = on; }

  void ResetInput() { *this = MovementInputData{}; }

 private:
  Vec2 m_inputVector;
  bool m_isRunning = false;
  bool m_isCrouching = false;
  bool m_crouchClicked = false;
  bool m_jumpClicked = false;
  bool m_runClicked = false;
  bool m_runReleased = false;
};

}  // namespace hb
