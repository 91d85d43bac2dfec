// The plain name of a type as written in code, without namespaces ("GameManager"): singletons
// name their objects and log lines after it.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

template <typename T>
const std::string& TypeName() {
    static const std::string name = [] {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> full(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string text = status == 0 && full ? std::string(full.get()) : std::string(typeid(T).name());
        size_t colon = text.rfind("::");
        return colon == std::string::npos ? text : text.substr(colon + 2);
    }();
    return name;
}
