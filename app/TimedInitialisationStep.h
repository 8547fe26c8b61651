#pragma once

#include "app/InitialisationObject.h"

// A start-up job for content: it starts, then finishes after a designer-set number of
// frames. Scenes use it to give start-up a step of a known length, for example to hold a
// scene's later jobs back until earlier set-up has settled. Logs
// "[TimedInitialisationStep] <object name> finished" when it finishes.
class TimedInitialisationStep : public InitialisationObject {
public:
    TimedInitialisationStep() = default;

    // Designer-set: frames between the start and the finish; 0 finishes in the start's frame.
    int _frames = 0;

protected:
    void startInitialising() override;
    InitialisationState updateInitialisation() override;

private:
    int _framesLeft = 0;
};
