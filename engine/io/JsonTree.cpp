#include "engine/io/JsonTree.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/io/JsonText.h"

namespace eng {

using Type = JsonValue::Type;

// One pass over the text, depth first; a container's node is placed before its children and its
// children's indices are gathered on a stack until it closes, then copied out together.
class JsonReader {
public:
    JsonReader(std::string_view text, JsonTree& tree) : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), tree_(tree) {}

    bool Document() {
        SkipSpace();
        if (!Value(0, 0, 0)) return false;
        SkipSpace();
        if (p_ != end_) return Fail("text after the end of the document");
        return true;
    }

    std::string Error() const {
        int line = 1, column = 1;
        for (const char* c = begin_; c < failedAt_; ++c) {
            if (*c == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return "at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + error_;
    }

private:
    bool Fail(std::string what) {
        error_ = std::move(what);
        failedAt_ = p_;
        return false;
    }

    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    uint32_t Add(Type type, uint32_t keyAt, uint32_t keySize) {
        JsonTree::Node node;
        node.type = type;
        node.keyAt = keyAt;
        node.keySize = keySize;
        tree_.nodes_.push_back(node);
        return static_cast<uint32_t>(tree_.nodes_.size() - 1);
    }

    bool Value(int depth, uint32_t keyAt, uint32_t keySize) {
        if (p_ == end_) return Fail("expected a value, found the end of the text");
        switch (*p_) {
        case '{':
        case '[':
            return Container(depth, keyAt, keySize);
        case '"': {
            const uint32_t node = Add(Type::String, keyAt, keySize);
            uint32_t at = 0, size = 0;
            if (!String(at, size)) return false;
            tree_.nodes_[node].at = at;
            tree_.nodes_[node].size = size;
            return true;
        }
        case 't':
            return Literal("true", Type::Bool, true, keyAt, keySize);
        case 'f':
            return Literal("false", Type::Bool, false, keyAt, keySize);
        case 'n':
            return Literal("null", Type::Null, false, keyAt, keySize);
        default:
            return Number(keyAt, keySize);
        }
    }

    bool Container(int depth, uint32_t keyAt, uint32_t keySize) {
        if (depth + 1 > kMaxJsonDepth) return Fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        const bool object = *p_ == '{';
        const char close = object ? '}' : ']';
        const uint32_t node = Add(object ? Type::Object : Type::Array, keyAt, keySize);
        const size_t mark = pending_.size();
        ++p_;
        SkipSpace();
        if (p_ != end_ && *p_ == close) {
            ++p_;
            return Close(node, mark);
        }
        for (;;) {
            uint32_t childKeyAt = 0, childKeySize = 0;
            if (object) {
                if (pending_.size() - mark == kMaxJsonMembers)
                    return Fail("an object with more than " + std::to_string(kMaxJsonMembers) + " members");
                if (p_ == end_ || *p_ != '"') return Fail("expected a member's name in quotes");
                if (!String(childKeyAt, childKeySize)) return false;
                SkipSpace();
                if (p_ == end_ || *p_ != ':') return Fail("expected ':' after a member's name");
                ++p_;
                SkipSpace();
            }
            pending_.push_back(static_cast<uint32_t>(tree_.nodes_.size()));
            if (!Value(depth + 1, childKeyAt, childKeySize)) return false;
            SkipSpace();
            if (p_ != end_ && *p_ == ',') {
                ++p_;
                SkipSpace();
                continue;
            }
            if (p_ != end_ && *p_ == close) {
                ++p_;
                return Close(node, mark);
            }
            return Fail(object ? "expected ',' or '}'" : "expected ',' or ']'");
        }
    }

    bool Close(uint32_t node, size_t mark) {
        tree_.nodes_[node].at = static_cast<uint32_t>(tree_.children_.size());
        tree_.nodes_[node].size = static_cast<uint32_t>(pending_.size() - mark);
        tree_.children_.insert(tree_.children_.end(), pending_.begin() + static_cast<std::ptrdiff_t>(mark), pending_.end());
        pending_.resize(mark);
        return true;
    }

    bool Literal(std::string_view word, Type type, bool value, uint32_t keyAt, uint32_t keySize) {
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return Fail("expected a value");
        p_ += word.size();
        tree_.nodes_[Add(type, keyAt, keySize)].boolean = value;
        return true;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    bool Digits() {
        if (p_ == end_ || !IsDigit(*p_)) return Fail("expected a digit");
        while (p_ != end_ && IsDigit(*p_)) ++p_;
        return true;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    bool Number(uint32_t keyAt, uint32_t keySize) {
        const char* start = p_;
        if (*p_ == '-') ++p_;
        if (p_ == end_ || !IsDigit(*p_)) return Fail("expected a value");
        if (*p_ == '0')
            ++p_;
        else
            Digits();
        bool integral = true;
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            integral = false;
            if (!Digits()) return false;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            integral = false;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!Digits()) return false;
        }
        JsonTree::Node& node = tree_.nodes_[Add(Type::Float, keyAt, keySize)];
        if (integral) {
            int64_t value = 0;
            if (std::from_chars(start, p_, value).ec == std::errc()) {
                node.type = Type::Integer;
                node.integer = value;
                node.number = static_cast<double>(value);
                return true;
            }
        }
        double value = 0;
        if (std::from_chars(start, p_, value).ec == std::errc::result_out_of_range) {
            // Too large or too small for double: strtod tells which (too small reads as zero).
            value = std::strtod(std::string(start, p_).c_str(), nullptr);
            if (std::isinf(value)) {
                p_ = start;
                return Fail("a number beyond the range of double");
            }
        }
        node.number = value;
        return true;
    }

    // The string at p_ (on its opening quote), decoded into the tree's characters.
    bool String(uint32_t& at, uint32_t& size) {
        std::string& out = tree_.chars_;
        const size_t first = out.size();
        ++p_;
        for (;;) {
            const char* run = p_;
            while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20 &&
                   static_cast<unsigned char>(*p_) < 0x80)
                ++p_;
            out.append(run, p_);
            if (p_ == end_) return Fail("a string without its closing quote");
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                break;
            }
            if (c < 0x20) return Fail("a control character in a string");
            if (c == '\\') {
                if (!Escape(out)) return false;
            } else if (!Utf8(out)) {
                return false;
            }
        }
        at = static_cast<uint32_t>(first);
        size = static_cast<uint32_t>(out.size() - first);
        return true;
    }

    // One character of two to four bytes, as RFC 3629 allows them.
    bool Utf8(std::string& out) {
        const unsigned char lead = static_cast<unsigned char>(*p_);
        int follow = 0;
        unsigned char low = 0x80, high = 0xBF; // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            follow = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            follow = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F; // not a surrogate
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            follow = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F; // not beyond U+10FFFF
        } else {
            return Fail("invalid UTF-8 in a string");
        }
        if (end_ - p_ <= follow) return Fail("invalid UTF-8 in a string");
        for (int i = 1; i <= follow; ++i) {
            const unsigned char c = static_cast<unsigned char>(p_[i]);
            if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return Fail("invalid UTF-8 in a string");
        }
        out.append(p_, p_ + follow + 1);
        p_ += follow + 1;
        return true;
    }

    bool Hex4(uint32_t& value) {
        if (end_ - p_ < 4) return Fail("expected four hexadecimal digits after \\u");
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            value <<= 4;
            if (IsDigit(c))
                value |= static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value |= static_cast<uint32_t>(c - 'A' + 10);
            else
                return Fail("expected four hexadecimal digits after \\u");
        }
        return true;
    }

    bool Escape(std::string& out) {
        ++p_;
        if (p_ == end_) return Fail("a string without its closing quote");
        const char c = *p_++;
        switch (c) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': break;
        default: return Fail("an unknown escape in a string");
        }
        uint32_t code = 0;
        if (!Hex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return Fail("a low surrogate without its high one");
        if (code >= 0xD800 && code <= 0xDBFF) {
            uint32_t second = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return Fail("a high surrogate without its low one");
            p_ += 2;
            if (!Hex4(second)) return false;
            if (second < 0xDC00 || second > 0xDFFF) return Fail("a high surrogate without its low one");
            code = 0x10000 + ((code - 0xD800) << 10) + (second - 0xDC00);
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        return true;
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    JsonTree& tree_;
    std::vector<uint32_t> pending_;
    const char* failedAt_ = nullptr;
    std::string error_;
};

std::optional<JsonTree> JsonTree::Read(std::string_view text, std::string& error) {
    // Offsets into the decoded characters are 32 bits; no data file comes near.
    if (text.size() >= std::numeric_limits<uint32_t>::max() / 2) {
        error = "larger than 2 GB";
        return std::nullopt;
    }
    JsonTree tree;
    // A node takes at least two bytes of text ("0,"), most take ten or more: room for the usual
    // density saves the copies of growing, and a dense text grows the tables as it must.
    tree.nodes_.reserve(text.size() / 12);
    tree.children_.reserve(text.size() / 12);
    tree.chars_.reserve(text.size() / 4);
    JsonReader reader(text, tree);
    if (!reader.Document()) {
        error = reader.Error();
        return std::nullopt;
    }
    return tree;
}

Type JsonValue::GetType() const { return tree_->nodes_[index_].type; }

size_t JsonValue::Size() const {
    const JsonTree::Node& node = tree_->nodes_[index_];
    return node.type == Type::Array || node.type == Type::Object ? node.size : 0;
}

JsonValue JsonValue::operator[](size_t i) const {
    return JsonValue(tree_, tree_->children_[tree_->nodes_[index_].at + i]);
}

std::optional<JsonValue> JsonValue::Find(std::string_view key) const {
    std::optional<JsonValue> found;
    if (!IsObject()) return found;
    for (size_t i = 0, n = Size(); i < n; ++i) {
        const JsonValue member = (*this)[i];
        if (member.Key() == key) found = member;
    }
    return found;
}

std::string_view JsonValue::Key() const {
    const JsonTree::Node& node = tree_->nodes_[index_];
    return std::string_view(tree_->chars_).substr(node.keyAt, node.keySize);
}

bool JsonValue::Bool() const { return tree_->nodes_[index_].boolean; }
int64_t JsonValue::Integer() const { return tree_->nodes_[index_].integer; }
double JsonValue::Number() const { return tree_->nodes_[index_].number; }

std::string_view JsonValue::String() const {
    const JsonTree::Node& node = tree_->nodes_[index_];
    return std::string_view(tree_->chars_).substr(node.at, node.size);
}

} // namespace eng
