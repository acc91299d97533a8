#pragma once

#include <memory>
#include <string>

// A library opened at run time and kept open for the life of the process:
// its threads may run the library's code until the program ends.
class SharedLibrary
{
public:
    // `problem` says why when the library cannot be opened.
    SharedLibrary(const std::string &name, std::string *problem);

    bool isOpen() const { return m_handle != nullptr; }

    // Sets `function` to the library's `symbol`; the first symbol missing
    // is remembered for missing().
    template <typename Function>
    void resolve(Function *&function, const char *symbol)
    {
        function = reinterpret_cast<Function *>(address(symbol));
        if (!function && m_missing.empty())
            m_missing = symbol;
    }

    // Empty when every symbol asked for was found.
    const std::string &missing() const { return m_missing; }

    // A table of the library's functions, filled by resolveAll(library,
    // table); without a table, and with `problem` saying why, when the
    // library cannot be opened or lacks one of them.
    template <typename Table>
    struct Loaded
    {
        std::unique_ptr<Table> table;
        std::string problem;
    };
    template <typename Table, typename ResolveAll>
    static Loaded<Table> load(const std::string &name, ResolveAll resolveAll)
    {
        Loaded<Table> loaded;
        SharedLibrary library(name, &loaded.problem);
        if (!library.isOpen())
            return loaded;
        loaded.table = std::make_unique<Table>();
        resolveAll(library, *loaded.table);
        if (!library.missing().empty()) {
            loaded.table.reset();
            loaded.problem = name + " has no " + library.missing();
        }
        return loaded;
    }

private:
    void *address(const char *symbol) const;

    void *m_handle = nullptr;
    std::string m_missing;
};
