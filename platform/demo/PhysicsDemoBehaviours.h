#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Vector3.h"

namespace platform {

class Collision;

// Small behaviours that drive the physics and navigation demonstration scene.

// Moves its object round a circle, or back and forth along an arc of it when a sweep is
// set; a kinematic body on it is moved through MovePosition.
class DemoMover : public Behaviour {
public:
    static void Describe(TypeBuilder<DemoMover>& type);

protected:
    void FixedUpdate() override;

private:
    Vector3 _center;
    float _radius = 3.0f;
    float _degreesPerSecond = 30.0f;
    float _startDegrees = 0.0f;
    float _sweepDegrees = 0.0f;
    float _time = 0.0f;
};

// Walks the agent on its object from point to point, round and round.
class DemoPatrol : public Behaviour {
public:
    int visited() const { return _visited; }
    static void Describe(TypeBuilder<DemoPatrol>& type);

protected:
    void Update() override;

private:
    std::vector<Vector3> _points;
    float _reachedWithin = 0.5f;
    int _next = 0;
    int _visited = 0;
    bool _going = false;
};

// Sends the agent on its object to a destination and carries it across off-mesh links
// itself, on a straight line at the agent's speed.
class DemoLinkCrosser : public Behaviour {
public:
    int linksCrossed() const { return _crossed; }
    static void Describe(TypeBuilder<DemoLinkCrosser>& type);

protected:
    void Start() override;
    void Update() override;

private:
    Vector3 _destination;
    bool _crossing = false;
    Vector3 _from, _to;
    float _t = 0.0f;
    int _crossed = 0;
};

// A gate: its obstacle carves, its collider blocks and its meshes show while closed; it
// opens and closes at the given times (seconds of level time), forever after the last one
// open.
class DemoGate : public Behaviour {
public:
    bool isOpen() const { return _open; }
    static void Describe(TypeBuilder<DemoGate>& type);

protected:
    void Start() override;
    void Update() override;

private:
    void Set(bool open);
    float _openAt = 3.0f;
    float _closeAt = -1.0f;
    bool _open = false;
};

// Shatters its object when something hits it fast enough.
class DemoShatterOnHit : public Behaviour {
public:
    bool shattered() const { return _shattered; }
    static void Describe(TypeBuilder<DemoShatterOnHit>& type);

protected:
    void OnCollisionEnter(Collision* collision) override;

private:
    float _minimumSpeed = 2.0f;
    bool _shattered = false;
};

// Gives the body on its object a velocity once, after a delay.
class DemoLauncher : public Behaviour {
public:
    static void Describe(TypeBuilder<DemoLauncher>& type);

protected:
    void FixedUpdate() override;

private:
    Vector3 _velocity;
    float _delay = 1.0f;
    float _waited = 0.0f;
    bool _launched = false;
};

// Switches the physics debug lines on as set, and keys 1 to 4 toggle colliders, the
// navigation surface with its links, the agents' paths and the ropes.
class DemoDebugLines : public Behaviour {
public:
    static void Describe(TypeBuilder<DemoDebugLines>& type);

protected:
    void Start() override;
    void Update() override;

private:
    bool _colliders = false;
    bool _navMesh = false;
    bool _paths = false;
    bool _ropes = false;
};

}  // namespace platform
