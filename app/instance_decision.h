#pragma once
// Whether this copy is the first one, from what creating the single-instance
// object answered.
namespace wavenest {

enum class InstanceObjectResult {
    created,        // no copy held it: ours now
    alreadyExists,  // another copy holds it
    accessDenied,   // it exists, but its owner's rights keep us out
    failed,         // the object could not be made at all
    squatted,       // it exists, but a copy of ours did not make it (not owned by
                    // the administrators, or closed to them): someone holds the
                    // name to keep the program from starting
};

enum class InstanceDecision { first, alreadyRunning };

// An object we may not open exists all the same: an elevated copy's object
// refuses a copy started without elevation, which must not take itself for
// the first and ask for elevation. A system that cannot make the object at
// all lets the program run rather than refuse to start; so does an object
// some other process made first under the name.
InstanceDecision DecideInstance(InstanceObjectResult result);

}  // namespace wavenest
