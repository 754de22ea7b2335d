/* The message catalogue functions of a program without translations: each
   returns the text it is given (the plural form by n). glib for Windows needs
   them to link; its own messages stay in English, as they are not shown to
   the user of the programs. */
#ifndef KIVOCODE_LIBINTL_H
#define KIVOCODE_LIBINTL_H

#include <locale.h>

/* Windows' C library has no category for messages; this is the number GNU's
   library gives it there. */
#ifndef LC_MESSAGES
#define LC_MESSAGES 1729
#endif

/* A text handed back is a format when the one given is: the compiler checks
   the arguments of a translated format as those of the format itself. */
#define KIVOCODE_FORMAT_ARG(n) __attribute__((__format_arg__(n)))

#ifdef __cplusplus
extern "C" {
#endif

char *gettext(const char *msgid) KIVOCODE_FORMAT_ARG(1);
char *dgettext(const char *domain, const char *msgid) KIVOCODE_FORMAT_ARG(2);
char *dcgettext(const char *domain, const char *msgid, int category) KIVOCODE_FORMAT_ARG(2);
char *ngettext(const char *msgid, const char *msgid_plural, unsigned long n)
    KIVOCODE_FORMAT_ARG(1) KIVOCODE_FORMAT_ARG(2);
char *dngettext(const char *domain, const char *msgid, const char *msgid_plural, unsigned long n)
    KIVOCODE_FORMAT_ARG(2) KIVOCODE_FORMAT_ARG(3);
char *dcngettext(const char *domain, const char *msgid, const char *msgid_plural, unsigned long n,
                 int category) KIVOCODE_FORMAT_ARG(2) KIVOCODE_FORMAT_ARG(3);
char *textdomain(const char *domain);
char *bindtextdomain(const char *domain, const char *dirname);
char *bind_textdomain_codeset(const char *domain, const char *codeset);

#ifdef __cplusplus
}
#endif

#endif
