/*
 * Opens a library with dlopen, binding all its symbols at once and privately, and looks up symbols
 * only while it is open.
 */
#include "app/SharedLibrary.h"

#include <dlfcn.h>

SharedLibrary::SharedLibrary(const std::string &name, std::string *problem)
    : m_handle(dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (!m_handle && problem) {
        const char *why = dlerror();
        *problem = why ? why : "cannot be opened";
    }
}

void *SharedLibrary::address(const char *symbol) const
{
    return m_handle ? dlsym(m_handle, symbol) : nullptr;
}
