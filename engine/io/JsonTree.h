#pragma once
// A JSON document read straight into one flat table of nodes: the reader for the data files the
// game checks field by field at every start (the level catalogue is a quarter of a megabyte).
// It builds no tree of maps and strings, so reading costs a few instructions a byte. The text is
// untrusted: nesting deeper than kMaxJsonDepth (JsonText.h), an object of more than
// kMaxJsonMembers members, a number beyond the range of double, invalid UTF-8, a control character
// in a string or any syntax error makes Read return none with the reason and where it was found. Within an object a repeated key is kept; Find gives the last.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class JsonTree;

// A node of a tree; valid while the tree lives and is not moved.
class JsonValue {
public:
    enum class Type : uint8_t { Null, Bool, Integer, Float, String, Array, Object };

    Type GetType() const;
    bool IsObject() const { return GetType() == Type::Object; }
    bool IsArray() const { return GetType() == Type::Array; }
    bool IsString() const { return GetType() == Type::String; }
    bool IsBool() const { return GetType() == Type::Bool; }
    // Integer: written without fraction or exponent and within int64; any other number is Float.
    bool IsInteger() const { return GetType() == Type::Integer; }
    bool IsNumber() const { return IsInteger() || GetType() == Type::Float; }

    // Elements of an array or members of an object; 0 for anything else.
    size_t Size() const;
    bool Empty() const { return Size() == 0; }
    // Element (or member) i < Size().
    JsonValue operator[](size_t i) const;
    // The member named key of an object (the last one when the key is repeated), or none.
    std::optional<JsonValue> Find(std::string_view key) const;
    // The name of a member of an object (empty for an element of an array).
    std::string_view Key() const;

    // The value of the type asked; only meaningful for that type.
    bool Bool() const;
    int64_t Integer() const;
    double Number() const; // of an Integer too
    std::string_view String() const;

private:
    friend class JsonTree;
    JsonValue(const JsonTree* tree, uint32_t index) : tree_(tree), index_(index) {}
    const JsonTree* tree_;
    uint32_t index_;
};

class JsonTree {
public:
    // The document of text, or none with the reason in error ("at line 3, column 7: ...").
    static std::optional<JsonTree> Read(std::string_view text, std::string& error);

    JsonValue Root() const { return JsonValue(this, 0); }

private:
    friend class JsonValue;
    friend class JsonReader;
    struct Node {
        JsonValue::Type type = JsonValue::Type::Null;
        bool boolean = false;
        uint32_t keyAt = 0, keySize = 0; // in chars_
        uint32_t at = 0, size = 0;       // containers: in children_; strings: in chars_
        int64_t integer = 0;
        double number = 0;
    };
    std::vector<Node> nodes_;
    std::vector<uint32_t> children_; // each container's children, together
    std::string chars_;              // every key and string, decoded
};

} // namespace eng
