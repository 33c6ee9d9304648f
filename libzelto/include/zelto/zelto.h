/* SPDX-License-Identifier: MIT */
/* libzelto: a television recording (date, channel, start time, length) to its
 * recording code of one to six digits, and back. The codes and the rejections
 * are the dialog's, to the last digit; every function is safe to call from any
 * number of threads at once. zelto(3) tells the rest. */
#ifndef ZELTO_ZELTO_H
#define ZELTO_ZELTO_H

#ifdef __cplusplus
extern "C" {
#endif

/* What zelto_encode and zelto_decode return; every number but ZELTO_OK is a
 * rejection, checked in this order within each function, and no output is
 * written for it. The numbers never change. */
#define ZELTO_OK 0
#define ZELTO_DECODE_DATE 1    /* "Invalid date!": year negative, month not 1 to 12 */
#define ZELTO_DECODE_CODE 2    /* the code is not 1 to 999999 */
#define ZELTO_ILLEGAL_INDEX 3  /* "PANIC, Illegal table index": the code stands for no start and length */
#define ZELTO_ENCODE_DATE 4    /* "Invalid date": year negative, month not 1 to 12, or day not 1 to 31 */
#define ZELTO_ENCODE_CHANNEL 5 /* "Invalid channel number": not 1 to 48 */
#define ZELTO_ENCODE_MINUTES 6 /* "Invalid start time": minutes neither 00 nor 30 */
#define ZELTO_ENCODE_START 7   /* "Sorry, I can't process that starting time": not 0 to 2330 */
#define ZELTO_ENCODE_LENGTH 8  /* "Sorry, I can't process that program length": not 30 to 300 by 30 */

/* Years are full years from 0 (1995, 2095, 95: only the last two digits
 * count; a negative year is an invalid date); start times are clock values,
 * hours * 100 + minutes (1930, 0 for midnight); lengths are minutes. */

/* 0 on success, else a rejection; zelto_message() gives its exact text. An
 * output pointer may be NULL: that result is then not stored, so a caller
 * can ask only whether a recording has a code. The header is C89 and C++98
 * as well as later C and C++. */
int zelto_encode(int year, int month, int day, int channel, int start, int length, long *code);
int zelto_decode(int year, int month, long code, int *channel, int *start, int *length);
const char *zelto_message(int rejection);

#ifdef __cplusplus
}
#endif

#endif
