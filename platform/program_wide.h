// Program-wide state: what the program keeps for a whole run. Each file that keeps such state
// holds all of it in one record, defined as a ProgramWide; the program's names for its variables
// are references into that record, or the record itself. ResetProgramWide puts every record back
// to its start values (the defaults of its members), so a variable added to a record is reset
// with it. The installed backend is such a record too: after a reset the headless one serves.
// A run starts from there (the browser's edition starts anew from it), and so does every test
// that runs a piece of the program.
#pragma once

namespace platform {

namespace detail {
void RegisterProgramWide(void* record, void (*reset)(void*));
}

template <typename Record>
class ProgramWide : public Record {
public:
    ProgramWide() {
        detail::RegisterProgramWide(this, [](void* record) { static_cast<ProgramWide*>(record)->Reset(); });
    }
    ProgramWide(const ProgramWide&) = delete;
    ProgramWide& operator=(const ProgramWide&) = delete;

    // This record alone back to its start values.
    void Reset() { static_cast<Record&>(*this) = Record{}; }
};

// Every record back to its start values.
void ResetProgramWide();

}  // namespace platform
