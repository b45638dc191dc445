// One function at three accuracies, and a warning.
#include <qrodk.h>
#include <stdio.h>

int main(void) {
  const qroLibVersion* version = qrodkGetLibVersion();
  printf("qrodk %s\n\n", version->versionText);

  const qro32f x[3] = {-1.0f, 1.0f, 10.0f};
  qro32f fast[3], good[3], best[3];
  qrosExp_32f_A11(x, fast, 3);
  qrosExp_32f_A21(x, good, 3);
  qrosExp_32f_A24(x, best, 3);
  printf("%5s %15s %15s %15s\n", "x", "e^x, 11 bits", "21 bits", "24 bits");
  for (int i = 0; i < 3; ++i) printf("%5g %15.9g %15.9g %15.9g\n", x[i], fast[i], good[i], best[i]);

  // A warning does not stop the call: every result is written. This one works in place.
  qro32f y[3] = {2.0f, 0.0f, 4.0f};
  const qroStatus status = qrosInv_32f_A24(y, y, 3);
  printf("\n1 / {2, 0, 4} = {%g, %g, %g}, with status %d\n", y[0], y[1], y[2], status);
  return status == qroStatusSingularityWarning ? 0 : 1;
}
