// AutomationServer: the registration side of the program's automation class (class
// factory of CPellwickDlgAutoProxy, programmatic identifier "Pellwick.Application") and
// of its type library. Called on the main thread only, between OLE start and OLE stop.
// Every operation reports success; start-up decides what a failure means.
#pragma once

namespace quorvel {

class AutomationServer {
  public:
    virtual ~AutomationServer() = default;

    // Registers the class factory as running, one process serving any number of objects.
    virtual bool RegisterClassObjects() = 0;
    // Takes back what RegisterClassObjects registered; nothing when it registered nothing.
    virtual void RevokeClassObjects() = 0;
    // Writes (install) or removes the class entries of the current user.
    virtual bool UpdateClassRegistry(bool install) = 0;
    // Registers, for the current user, the type library kept in the program's resources.
    virtual bool RegisterTypeLibrary() = 0;
    virtual bool UnregisterTypeLibrary() = 0;
};

} // namespace quorvel
