#pragma once
// FormLexer: the first step in reading a form description. It cuts the text into
// tokens (names, numbers, strings, binary data and single characters such as '='
// or '['), skips the whitespace between them and notes where each token starts.
//
// The lexer knows nothing of the grammar: it does not know that '=' follows a
// property name, nor that "object" and "end" are keywords. The parser
// (FormParser.cpp) decides what may follow what. The lexer rejects only text that
// cannot be a token at all, such as a string without its closing quote.
//
// A string token arrives decoded: 'It''s'#13#10 becomes the bytes  I t ' s CR LF.
// Joining strings with '+' is grammar, so the parser does that. Binary data
// arrives as bytes, whether its digits stand in the text or in a data file that
// the text names, {@Form1.Ring.hex}, read by the caller's DataFileReader
// (FormParser.h). Notes at the top of the text, lines that start with "//", are
// passed over like whitespace.
//
//     Font.Style = [fsBold]
//     Identifier "Font", Symbol ".", Identifier "Style", Symbol "=",
//     Symbol "[", Identifier "fsBold", Symbol "]", EndOfText

#include "FormParser.h"
#include "FormTree.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class TokenKind {
    Identifier, // Form1, clBtnFace, object, end
    Integer,    // 192, -11, +5
    String,     // 'abc', #13#10, 'It''s'#9'ok' (pieces written without space: one token)
    Binary,     // { 0954 496D }, {@Form1.Ring.hex}
    Symbol,     // any other single character: = : . , + - [ ] ( ) and the rest
    EndOfText,  // after the last token
};

struct Token {
    TokenKind kind = TokenKind::EndOfText;
    std::string text;                // Identifier: the name; Integer: the digits as written;
                                     // String: the decoded UTF-8; Symbol: the character
    std::int64_t integer = 0;        // Integer: the value
    Bytes bytes;                     // Binary: the decoded bytes
    SourcePosition position;         // where the token starts
};

class FormLexer {
public:
    // The lexer reads the text in place: the text must outlive the lexer. Without
    // a reader of data files, a text that names one does not read.
    explicit FormLexer(std::string_view text, DataFileReader readDataFile = nullptr);

    // Reads the next token. At the end of the text it returns EndOfText, and
    // again on every later call. Throws EReadError when the text at hand cannot
    // be a token.
    Token Next();

private:
    bool AtEnd() const;
    char Peek(std::size_t ahead = 0) const;
    void Advance(std::size_t count = 1);
    void AdvanceWithinLine(std::size_t end);
    void AdvanceOverLineEnd();
    void SkipNotes();
    void SkipWhitespace();

    Token StartToken(TokenKind kind) const;
    Token ReadIdentifier();
    Token ReadInteger();
    Token ReadString();
    Token ReadBinary();
    void ReadDataFile(Token& token);
    Token ReadSymbol();

    void ReadQuotedPiece(std::string& text);
    void ReadCharacterCode(std::string& text);
    std::string DescribeCurrentCharacter() const;

    std::string_view text_;
    DataFileReader readDataFile_;
    std::size_t offset_ = 0;        // of the next byte to read
    SourcePosition position_{1, 1}; // of the next byte to read
};

// How an error message names a token that was found where it does not belong:
// 'Caption', '=', string constant, end of file...
std::string DescribeToken(const Token& token);

// Throws the EReadError for a syntax error found at a given place:
//     Error reading form: line 5, column 3: '=' expected but 'Caption' found
[[noreturn]] void ThrowSyntaxError(SourcePosition where, std::string_view expected,
                                   std::string_view found);
