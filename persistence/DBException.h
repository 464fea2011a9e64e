// Errors thrown by the persistence layer. Callers catch DBException; the two refinements say why a
// stored text or a JSON profile could not be taken in.
#pragma once

#include <stdexcept>
#include <string>

namespace unbroken {

// An SQLite or table failure; the message is one of the layer's fixed texts.
class DBException : public std::runtime_error {
  public:
    explicit DBException(const std::string& message) : std::runtime_error(message) {}
};

// A stored or imported text that does not parse as its member's type.
class DBFormatException : public DBException {
  public:
    explicit DBFormatException(const std::string& message) : DBException(message) {}
};

// A value of another kind than the one asked for (a record of another class, a JSON element that
// is not an object).
class DBInvalidCastException : public DBException {
  public:
    explicit DBInvalidCastException(const std::string& message) : DBException(message) {}
};

}  // namespace unbroken
