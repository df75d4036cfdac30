#pragma once

namespace koyo {

// A replaceable program-wide service: the one place where the clock, the
// message sink or a question that the application answers with a window is
// found. The application and the tests install their own; nullptr puts the
// default back. Default is made on first use and lives as long as the
// program.
template <class Interface, class Default>
class Seam {
public:
    static Interface& Current() { return *Slot(); }

    // Installs replacement and returns the one it replaces.
    static Interface* Set(Interface* replacement) {
        Interface* previous = Slot();
        Slot() = replacement ? replacement : &Fallback();
        return previous;
    }

private:
    static Default& Fallback() {
        static Default instance;
        return instance;
    }
    static Interface*& Slot() {
        static Interface* current = &Fallback();
        return current;
    }
};

} // namespace koyo
