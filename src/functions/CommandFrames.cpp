// From a rule's answer to the frame that goes out.
#include "functions/CommandRules.h"
#include "link/Encoder.h"

Frame frameFor(const CommandOrRefusal& answer) {
    return answer.refused() ? refusalFrame(answer.refusal, answer.colour)
                            : commandFrame(answer.command);
}

Frame typedCommandFrame(const CommandOrRefusal& answer) {
    Frame f = frameFor(answer);
    f.blankEchoFirst = true;
    return f;
}
